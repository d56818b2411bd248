/*
 * Plays the splash animation once and draws the logo in step with it. Initialize starts
 * ShowScreens, which sets the speed, fires the trigger and waits for the animator to come back to
 * its default state. Meanwhile OnLateUpdate reads the same animator each frame for the logo's fade
 * and scale.
 */
#include "framework/core/loader/SplashScreenController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Zemra::Core {

namespace {
constexpr const char* kDefaultState = "default";
constexpr const char* kShowTrigger = "show";
constexpr float kFade = 0.18f;  // of the animation, at each end
}  // namespace

void SplashScreenController::Initialize() {
    Object()->SetActive(true);
    if (!IsActiveAndEnabled()) {
        engine::log::Warning("SplashScreenController: the splash cannot be shown (its object is hidden)");
        return;
    }
    m_showScreensRoutine = StartRoutine(ShowScreens());
}

engine::Routine SplashScreenController::ShowScreens() {
    engine::anim::Animator* animator = m_animator.Get();
    if (!animator) {
        engine::log::Error("SplashScreenController: no animator; the splash is skipped");
        co_return;
    }
    // The default 2.5 s gives speed 0.4. A zero or negative time gives 1000 instead of a division
    // by zero, so the splash ends almost at once.
    animator->SetSpeed(m_screenTime > 0 ? 1.0f / m_screenTime : 1000.0f);
    animator->SetTrigger(kShowTrigger);
    do {
        // A frame must pass before the first test: the trigger has only just been set, and an
        // animator still in the default state would end the splash at once.
        co_await engine::NextFrame();
    } while (m_animator && !m_animator->IsInState(kDefaultState));
    m_showScreensRoutine = engine::RoutineHandle();
}

void SplashScreenController::DeInitialize() {
    if (m_showScreensRoutine.IsRunning())
        StopRoutine(m_showScreensRoutine);
    m_showScreensRoutine = engine::RoutineHandle();
    Object()->SetActive(false);
}

void SplashScreenController::OnLateUpdate() {
    engine::ui::CanvasGroup* logo = m_logo.Get();
    engine::anim::Animator* animator = m_animator.Get();
    if (!logo || !animator)
        return;
    // The state machine is the clock: in "default" before and after, playing its one clip in between.
    const bool playing = !animator->IsInState(kDefaultState);
    const float t = playing ? std::clamp(animator->NormalizedTime(), 0.0f, 1.0f) : 0.0f;
    // The smallest value wins: t = 0.09 gives 0.5 fading in, 0.5 gives 1, and 0.91 gives 0.5
    // fading out.
    const float alpha = playing ? std::min({1.0f, t / kFade, (1.0f - t) / kFade}) : 0.0f;
    logo->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    if (auto* rect = logo->Object()->GetComponent<engine::ui::RectTransform>()) {
        // Grows from 0.92 to 1 over the first 0.36 of the clip; t = 0.18 gives 0.96.
        const float s = 0.92f + 0.08f * std::min(1.0f, t / (2 * kFade));
        rect->SetLocalScale(engine::Vec3(s, s, 1));
    }
}

}  // namespace Zemra::Core
