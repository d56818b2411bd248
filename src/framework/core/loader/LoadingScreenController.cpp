/*
 * Drives the loading bar and its percent label. Initialize resets the state and starts
 * StateUpdate, which each frame moves m_percentValue toward m_progress, the target ChangeProgress
 * sets. EndProgress, ShowError and DeInitialize stop that routine before they touch the display,
 * because a running one would write over it on the next frame.
 */
#include "framework/core/loader/LoadingScreenController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Zemra::Core {

void LoadingScreenController::Initialize(bool showMaltrexLogo) {
    if (engine::ui::Text* percent = m_percent.Get())
        percent->Object()->SetActive(m_usePercents);
    Object()->SetActive(true);
    m_percentValue = 0;
    m_oldValue = 0;
    // Until the first ChangeProgress the bar eases toward 1, so it moves before any stage has
    // reported.
    m_progress = 1;
    Show(0);
    if (engine::ui::Image* icon = m_gameIcon.Get()) {
        icon->SetSprite(m_androidIcon);
        icon->Object()->SetActive(showMaltrexLogo);
    }
    if (engine::SceneObject* logo = m_maltrexLogo.Get())
        logo->SetActive(showMaltrexLogo);
    if (engine::SceneObject* name = m_gameNameText.Get())
        name->SetActive(showMaltrexLogo);
    // Ends a routine left from an earlier Initialize, so that two never move the bar at once.
    StopUpdateRoutine();
    if (IsActiveAndEnabled())
        m_stateUpdateRoutine = StartRoutine(StateUpdate());
}

void LoadingScreenController::ChangeProgress(float percent) {
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

engine::Routine LoadingScreenController::StateUpdate() {
    for (;;) {
        // At the default speed 0.5 a 0.02 s frame closes 1% of the remaining gap. A 3 s frame
        // gives 1.5, clamped to 1, so the bar lands on the target and does not overshoot.
        const float step = std::clamp(engine::Time::DeltaTime() * m_speed, 0.0f, 1.0f);
        m_percentValue += (m_progress - m_percentValue) * step;
        Show(m_percentValue);
        co_await engine::NextFrame();
    }
}

void LoadingScreenController::Show(float value) {
    if (engine::ui::Text* percent = m_percent.Get())
        percent->SetText(std::to_string(static_cast<int>(std::trunc(value * 100.0f))) + "%");
    if (engine::ui::Slider* bar = m_progressBar.Get())
        bar->SetValue(value);
}

std::string LoadingScreenController::PercentText() const {
    const engine::ui::Text* percent = m_percent.Get();
    return percent ? percent->GetText() : std::string();
}

void LoadingScreenController::EndProgress() {
    StopUpdateRoutine();
    if (engine::ui::Text* percent = m_percent.Get())
        percent->SetText("100%");
    if (engine::ui::Slider* bar = m_progressBar.Get())
        bar->SetValue(1);
}

void LoadingScreenController::DeInitialize() {
    StopUpdateRoutine();
    Object()->SetActive(false);
}

void LoadingScreenController::StopUpdateRoutine() {
    if (m_stateUpdateRoutine.IsRunning())
        StopRoutine(m_stateUpdateRoutine);
    m_stateUpdateRoutine = engine::RoutineHandle();
}

void LoadingScreenController::ShowError(const std::string& message) {
    StopUpdateRoutine();
    if (engine::ui::Text* percent = m_percent.Get()) {
        // The label may be hidden by m_usePercents, but an error has to show anyway.
        percent->Object()->SetActive(true);
        percent->SetText(message);
    }
}

}  // namespace Zemra::Core
