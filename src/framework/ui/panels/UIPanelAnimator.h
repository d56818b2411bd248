/*
 * Pairs one state machine with two independent sets of playback settings, one for showing and one
 * for hiding. Each direction has a public entry that takes an instant flag, while the private Play
 * receives the settings and both names as arguments and so need not pick a direction itself.
 * Fields hands the machine and the two settings to a visitor, and Config has a Fields of its own
 * for the values inside. The end of the header ties the alignment enums to their text names.
 */
#pragma once
// One animated part of a panel: a state machine (assets/animators/UIPanel.json) and how it shows and
// hides. The machine stands in "ui_panel_anim_show" when shown and in "ui_panel_anim_hide" when hidden.

#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace Zemra::Core::UI {

enum class MoveHorizontalAlign : int32_t { Center = 0, Left = 1, Right = 2 };
enum class MoveVerticalAlign : int32_t { Center = 0, Top = 1, Bottom = 2 };

class UIPanelAnimator {
public:
    // These strings must equal the state names in the machine's asset, so a rename here needs the
    // same rename there.
    static constexpr const char* SHOW_STATE = "ui_panel_anim_show";
    static constexpr const char* HIDE_STATE = "ui_panel_anim_hide";

    // An animator holds two of these by value, so changing the show settings leaves the hide
    // settings alone.
    class Config {
    public:
        void Fields(engine::FieldVisitor& f) {
            // The text is the name the visitor receives, separate from the C++ identifier:
            // renaming just the member leaves it unchanged.
            f.Field("m_delay", m_delay);
            f.Field("m_speed", m_speed);
            f.Field("m_useInstance", m_useInstance);
            f.Field("m_useScale", m_useScale);
            f.Field("m_horizontalAlign", m_horizontalAlign);
            f.Field("m_verticalAlign", m_verticalAlign);
        }
        float Delay() const { return m_delay; }
        float Speed() const { return m_speed; }
        bool UseInstance() const { return m_useInstance; }
        bool UseScale() const { return m_useScale; }
        MoveHorizontalAlign HorizontalAlign() const { return m_horizontalAlign; }
        MoveVerticalAlign VerticalAlign() const { return m_verticalAlign; }

        float m_delay = 0;
        float m_speed = 1;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    void Fields(engine::FieldVisitor& f) {
        f.Field("m_animator", m_animator);
        f.Field("m_showConfig", m_showConfig);
        f.Field("m_hideConfig", m_hideConfig);
    }

    // Plays toward shown (or hidden); `instant` skips the animation.
    void PlayShow(bool showInstance);
    void PlayHide(bool hideInstance);
    // False without a state machine.
    bool IsShow() const;
    // Without a machine this and IsShow are both false, so false here does not prove that the part
    // is shown.
    bool IsHide() const;

    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    // Refers to the member itself, so the reference must not be kept beyond the animator's life.
    Config& MutableShowConfig() { return m_showConfig; }
    Config& MutableHideConfig() { return m_hideConfig; }
    engine::anim::Animator* Animator() const { return m_animator.Get(); }
    void SetAnimator(engine::anim::Animator* animator) { m_animator.Reset(animator); }

private:
    void Play(const Config& config, bool instant, const char* trigger, const char* reset);

    engine::Handle<engine::anim::Animator> m_animator;
    Config m_showConfig;
    Config m_hideConfig;
};

}  // namespace Zemra::Core::UI

template <>
struct engine::EnumInfo<Zemra::Core::UI::MoveHorizontalAlign> {
    static constexpr std::string_view kName = "MoveHorizontalAlign";
    // Repeats the enum's numbers by hand: a value added or renumbered there must be changed here
    // too.
    static constexpr EnumEntry kEntries[] = {{"Center", 0}, {"Left", 1}, {"Right", 2}};
};
template <>
struct engine::EnumInfo<Zemra::Core::UI::MoveVerticalAlign> {
    static constexpr std::string_view kName = "MoveVerticalAlign";
    static constexpr EnumEntry kEntries[] = {{"Center", 0}, {"Top", 1}, {"Bottom", 2}};
};
