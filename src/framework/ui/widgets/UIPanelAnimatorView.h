#pragma once
// What a panel's state machine looks like on screen: the part fades in and grows from 0.8 to 1 with a
// slight overshoot while it shows, and fades out shrinking a little while it hides (with "use_scale";
// without it only the alpha moves). The align parameters slide it in from, and out to, a side. The state
// machine stays the clock: this reads its state and time after it has stepped.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Zemra::Core::UI {

class UIPanelAnimatorView : public engine::Behaviour {
    TITAN_CLASS(UIPanelAnimatorView)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_animator", m_animator);
        f.Field("m_group", m_group);
        f.Field("m_rect", m_rect);
        f.Field("m_fromScale", m_fromScale);
        f.Field("m_slideDistance", m_slideDistance);
    }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    engine::Handle<engine::anim::Animator> m_animator;
    engine::Handle<engine::ui::CanvasGroup> m_group;
    engine::Handle<engine::ui::RectTransform> m_rect;
    float m_fromScale = 0.8f;
    float m_slideDistance = 900;
    engine::Vec2 m_restPosition{0};
};

// A button that looks raised and answers the finger: while pressed, its face sinks by the depth of its
// darker lower edge, darkens and shrinks to 0.95 over about 0.08 s.
class UiRaisedButton : public engine::Behaviour {
    TITAN_CLASS(UiRaisedButton)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_button", m_button);
        f.Field("m_face", m_face);
        f.Field("m_faceImage", m_faceImage);
        f.Field("m_edge", m_edge);
    }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    engine::Handle<engine::ui::Button> m_button;
    engine::Handle<engine::ui::RectTransform> m_face;
    engine::Handle<engine::ui::Image> m_faceImage;
    float m_edge = 8;
    engine::Color m_faceColor{1, 1, 1, 1};
    engine::Vec2 m_restPosition{0};
    float m_press = 0;  // 0 up .. 1 fully pressed
};

}  // namespace Zemra::Core::UI
