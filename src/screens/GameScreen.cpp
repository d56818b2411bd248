/*
 * Connects the in-level interface to the game through events. Clicks go out as events for others
 * to act on, while events from humans and the Titan come in and update the eat button, the health
 * display and the vignette. Health is read from the TitanController each time and never stored
 * here. Subscriptions and timed routines live only while the screen is enabled: OnEnable resets
 * the view and subscribes, OnDisable drops both.
 */
#include "screens/GameScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "humans/Human.h"
#include "screens/TextFormat.h"
#include "titan/TitanController.h"
#include "titan/TitanThrowBehaviour.h"
#include "vocabulary/FlowEvents.h"
#include "vocabulary/GameScreenEvents.h"

namespace game {

// These four are references to events defined elsewhere, not events of their own: raising one here
// reaches whoever subscribed to the original.
engine::StaticEvent<const engine::ui::PointerEventData&>& GameScreen::OnGameScreenPointerDown =
    GameScreenEvents::OnGameScreenPointerDown;
engine::StaticEvent<>& GameScreen::OnHumanEaten = GameScreenEvents::OnHumanEaten;
engine::StaticEvent<>& GameScreen::OnLevelRestart = FlowEvents::OnLevelRestart;
engine::StaticEvent<>& GameScreen::OnLevelInitialized = GameScreenEvents::OnLevelInitialized;

void GameScreen::Fields(engine::FieldVisitor& f) {
    GUIScreen::Fields(f);
    f.Field("_eatHumanButton", _eatHumanButton);
    f.Field("_restartButton", _restartButton);
    f.Field("_hpValue", _hpValue);
    f.Field("_hpBar", _hpBar);
    f.Field("_healFX", _healFX);
    f.Field("_vignette", _vignette);
    f.Field("_vignetteAlpha", _vignetteAlpha);
    f.Field("_startVignetteTime", _startVignetteTime);
    f.Field("_endVignetteTime", _endVignetteTime);
}

void GameScreen::OnEnable() {
    // Runs on every showing, not just the first, so a screen coming back starts without an eat
    // button or vignette and with fresh health.
    Initialize();
    if (engine::ui::Button* eat = _eatHumanButton.Get())
        _listeners.emplace_back(eat->OnClick.Subscribe([this] { EatHumanButton_OnClick(); }));
    if (engine::ui::Button* restart = _restartButton.Get())
        _listeners.emplace_back(restart->OnClick.Subscribe([this] { RestartButton_OnClick(); }));
    // The button appears only after EAT_BUTTON_DELAY; a throw or a hidden screen before that
    // cancels it.
    _listeners.emplace_back(Human::OnHumanTaken.Subscribe([this] { StartRoutine(EatButtonDelay()); }));
    _listeners.emplace_back(Human::OnHumanThrown.Subscribe([this] { OnHumanThrown(); }));
    _listeners.emplace_back(
        TitanThrowBehaviour::OnThrowStart.Subscribe([this] { SetEatButtonShown(false); }));
    _listeners.emplace_back(TitanController::OnDamageApplied.Subscribe([this] { OnDamageApplied(); }));
    _listeners.emplace_back(TitanController::OnHealthIncreased.Subscribe([this] { OnHealthIncreased(); }));
}

void GameScreen::OnDisable() {
    // OnEnable appends a new set on each showing, so a list left uncleared would handle every
    // event twice.
    _listeners.clear();
    // Otherwise a pending delay could turn the eat button on after the screen was left.
    StopAllRoutines();
}

void GameScreen::Initialize() {
    SetEatButtonShown(false);
    if (engine::ui::Button* restart = _restartButton.Get(); restart && restart->Object())
        restart->Object()->SetActive(true);
    SetVignetteAlpha(0);
    SetHealth();
    // Raised last, when the button, the vignette and the health are already reset.
    OnLevelInitialized.Raise();
}

void GameScreen::SetHealth() {
    const TitanController* titan = TitanController::Instance();
    if (!titan)
        return;
    if (engine::ui::Text* label = _hpValue.Get())
        label->SetText(
            FormatText("{0}/{1}", ShortestText(titan->CurrentHealth()), ShortestText(titan->Health())));
    // 75 of 100 fills the bar to 0.75; the bar does its own clamping.
    if (GUIRectProgressBar* bar = _hpBar.Get())
        bar->FillAmount(titan->CurrentHealth() / titan->Health());
}

void GameScreen::OnPointerDown(const engine::ui::PointerEventData& event) {
    OnGameScreenPointerDown.Raise(event);
}

void GameScreen::EatHumanButton_OnClick() {
    // A click while the Titan is busy is dropped with the button still showing, so the player can
    // press again.
    if (const TitanController* titan = TitanController::Instance(); titan && titan->IsBusy())
        return;
    // Hidden before the event goes out, so its listeners find the button already off.
    SetEatButtonShown(false);
    OnHumanEaten.Raise();
}

void GameScreen::RestartButton_OnClick() {
    // After the last human fell the level is won and its result is on the way: a restart now would throw
    // the win away (the flow ignores it) and clear the reward offer the win earned.
    if (const GameController* level = GameController::Instance(); level && level->LevelEnded())
        return;
    OnLevelRestart.Raise();
}

void GameScreen::OnHumanThrown() {
    // This also ends a pending EatButtonDelay, which would otherwise offer a human who is already
    // thrown.
    StopAllRoutines();
    _vignetteRoutine = {};
    SetEatButtonShown(false);
    // The fades were stopped where they stood; the flash check that would have cleared them with them.
    SetVignetteAlpha(0);
}

void GameScreen::OnDamageApplied() {
    SetHealth();
    // A new hit stops the stored flash routine before starting another.
    _vignetteRoutine.Stop();
    _vignetteRoutine = {};
    // The health above is refreshed even when the object is inactive; only the flash needs it
    // active.
    if (Object() && Object()->ActiveInHierarchy())
        _vignetteRoutine = StartRoutine(VignetteFlash());
}

void GameScreen::OnHealthIncreased() {
    if (engine::SceneObject* fx = _healFX.Get()) {
        // The effect lives in the game scene, the camera in the level: it plays where the Titan looks.
        if (const engine::Camera* camera = engine::Camera::Main(fx->GetEngine())) {
            // The 0.3 is taken along the camera's own up axis, so the effect sits slightly below
            // the centre of view however the camera is tilted.
            const engine::SceneObject* eye = camera->Object();
            fx->SetPosition(eye->Position() + eye->Forward() * HEAL_FX_DISTANCE - eye->Up() * 0.3f);
        }
        if (auto* particles = fx->GetComponent<engine::ParticleSystem>())
            particles->Play();
    }
    SetHealth();
}

void GameScreen::SetEatButtonShown(bool shown) {
    if (engine::ui::Button* eat = _eatHumanButton.Get(); eat && eat->Object())
        eat->Object()->SetActive(shown);
}

// A missing vignette reads as 0, so the fades and the check need no null test of their own.
float GameScreen::VignetteAlpha() const {
    const engine::ui::Image* vignette = _vignette.Get();
    return vignette ? vignette->Alpha() : 0.0f;
}

void GameScreen::SetVignetteAlpha(float alpha) {
    if (engine::ui::Image* vignette = _vignette.Get())
        vignette->SetAlpha(alpha);
}

engine::Routine GameScreen::EatButtonDelay() {
    co_await engine::WaitForSeconds(EAT_BUTTON_DELAY);
    SetEatButtonShown(true);
}

// Starts the fades and the check as separate routines. The fade towards 0 begins a frame after the
// fade in and starts from the alpha it finds then.
engine::Routine GameScreen::VignetteFlash() {
    StartRoutine(VignetteCheck());
    StartRoutine(VignetteFade(static_cast<float>(_vignetteAlpha), _startVignetteTime));
    co_await engine::NextFrame();
    StartRoutine(VignetteFade(0, _endVignetteTime));
}

engine::Routine GameScreen::VignetteCheck() {
    co_await engine::WaitForSeconds(VIGNETTE_CHECK_SECONDS);
    // Clears what a fade left behind, since VignetteFade can end short of its target.
    if (VignetteAlpha() > 0)
        SetVignetteAlpha(0);
}

engine::Routine GameScreen::VignetteFade(float target, float duration) {
    const float start = VignetteAlpha();
    if (duration <= 0) {
        // Elapsed over duration would be 0/0 here.
        SetVignetteAlpha(target);
    } else {
        float elapsed = 0;
        // The loop ends once elapsed passes the duration, without a final write of the target.
        // Fading 0.5 to 0 over 0.2 s in frames of 0.06 s, the last write is at 0.18 s and leaves
        // 0.05, which VignetteCheck then sets to 0.
        while (elapsed <= duration) {
            SetVignetteAlpha(start + (target - start) * (elapsed / duration));
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
        }
    }
    _vignetteRoutine = {};
}

}  // namespace game
