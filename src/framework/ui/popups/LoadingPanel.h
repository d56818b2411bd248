#pragma once
// The loading panel: bare at first, it shows its spinner only when loading takes longer than
// m_delayBeforeShow, and then lets itself be hidden (CanHide) no sooner than m_minShowLoadingDuration
// later, so the spinner never flickers.

#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/panels/UIPanel.h"

namespace Meta::UI::MessageBoards {

class LoadingPanel : public Zemra::Core::UI::UIPanel {
    TITAN_CLASS(LoadingPanel)
public:
    static constexpr float SHOW_ANIM_DURATION_SEC = 0.2f;

    void Fields(engine::FieldVisitor& f) override {
        UIPanel::Fields(f);
        f.Field("m_bgImage", m_bgImage);
        f.Field("m_loadingTransform", m_loadingTransform);
        f.Field("m_delayBeforeShow", m_delayBeforeShow);
        f.Field("m_minShowLoadingDuration", m_minShowLoadingDuration);
    }

    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;
    void Tick() override;

    bool ShowLoading = false;
    // The panel may be hidden.
    engine::ReadOnlyReactiveProperty<bool> CanHide() const { return m_canHide.AsReadOnly(); }
    // True 0.1 s after the spinner shows; false when the panel hides after the spinner had shown.
    engine::Event<bool> TriggerVisual;

protected:
    void OnDestroy() override;

private:
    void ShowSpinner();
    void StopSpinner();

    engine::Handle<engine::ui::Image> m_bgImage;
    engine::Handle<engine::ui::RectTransform> m_loadingTransform;
    float m_delayBeforeShow = 0.5f;
    float m_minShowLoadingDuration = 0.5f;
    double m_panelStartTime = 0;
    double m_showLoadingStartTime = 0;
    engine::ReactiveProperty<bool> m_canHide{true};
    engine::anim::Tween m_spin;
    engine::anim::Tween m_fade;
    engine::Disposable m_visualTimer;
};

}  // namespace Meta::UI::MessageBoards
