/*
 * Runs the loading panel as a small clock-driven sequence. Showing the panel hides the spinner,
 * clears the background and notes the time; Tick then compares the clock with that time and starts
 * the spinner, and afterwards compares it with the spinner's own start to release m_canHide.
 * Hiding and destruction both go through StopSpinner, which ends the two tweens and the timer.
 */
#include "framework/ui/popups/LoadingPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/Timer.h"
#include "engine/ui/UiTweens.h"

namespace Meta::UI::MessageBoards {

namespace {
constexpr double kVisualDelay = 0.1;
constexpr float kTurnSeconds = 2.0f;
}  // namespace

void LoadingPanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    if (engine::ui::RectTransform* spinner = m_loadingTransform.Get())
        spinner->Object()->SetActive(false);
    if (engine::ui::Image* bg = m_bgImage.Get())
        bg->SetAlpha(0);
    m_panelStartTime = engine::Time::TimeSinceStart();
}

void LoadingPanel::Tick() {
    // Time counts during the show animation as well, but not while hiding or hidden.
    if (State() != PanelState::Show && State() != PanelState::Showing)
        return;
    const double now = engine::Time::TimeSinceStart();
    if (ShowLoading) {
        // With both durations at 0.5, a new panel shown at 10.0 gets its spinner on the first tick
        // from 10.5. If that tick falls at 10.5, it may be hidden from 11.0.
        if (!m_canHide.Value() && now - m_showLoadingStartTime >= m_minShowLoadingDuration)
            m_canHide.SetValue(true);
    } else if (now - m_panelStartTime >= m_delayBeforeShow) {
        ShowSpinner();
    }
}

void LoadingPanel::ShowSpinner() {
    if (engine::ui::Image* bg = m_bgImage.Get())
        m_fade = engine::ui::FadeTo(*bg, 1.0f, SHOW_ANIM_DURATION_SEC);
    m_visualTimer.Dispose();
    // The callback captures this, so the timer must be disposed before the panel goes; StopSpinner
    // sees to that.
    m_visualTimer = engine::StartTimer(kVisualDelay, [this] { TriggerVisual.Raise(true); });
    if (engine::ui::RectTransform* spinner = m_loadingTransform.Get()) {
        spinner->Object()->SetActive(true);
        // The tween's lambdas hold a handle instead of the raw pointer, so they can test whether
        // the transform still exists.
        engine::Handle<engine::ui::RectTransform> target(spinner);
        const float start = spinner->Rotation();
        m_spin = engine::anim::Tweens::To([target] { return target ? target->Rotation() : 0.0f; },
                                          [target](float r) {
                                              if (target)
                                                  target->SetRotation(r);
                                          },
                                          start - 360.0f, kTurnSeconds)
                     .SetEase(engine::anim::Ease::Linear)
                     .SetLoops(-1, engine::anim::LoopType::Restart)
                     .SetTarget(spinner);
    }
    m_showLoadingStartTime = engine::Time::TimeSinceStart();
    m_canHide.SetValue(false);
    ShowLoading = true;
}

void LoadingPanel::StopSpinner() {
    m_spin.Kill();
    m_fade.Kill();
    m_visualTimer.Dispose();
}

void LoadingPanel::HidePanel(bool hideInstance) {
    UIPanel::HidePanel(hideInstance);
    StopSpinner();
    // This can be raised even if the timer was stopped before it raised true, for instance on a
    // hide 0.05 s after the spinner started. Listeners must cope with a false that had no true
    // before it.
    if (ShowLoading)
        TriggerVisual.Raise(false);
}

void LoadingPanel::OnDestroy() {
    StopSpinner();
    UIPanel::OnDestroy();
}

}  // namespace Meta::UI::MessageBoards
