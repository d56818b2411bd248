#pragma once
// The in-level screen: the Titan's health as text and bar, the red damage flash, the eat button (shown a
// quarter second after a human is taken), the restart button, and the full-screen surface whose every
// pointer-down is raised as OnGameScreenPointerDown for the Titan. The buttons lie above the surface, so
// a tap on a button never reaches the Titan.
//
// The flash: each hit starts a rise of the vignette's alpha to `_vignetteAlpha` over
// `_startVignetteTime` and, one frame later, a fall to 0 over `_endVignetteTime`; the two run side by
// side. Routines resume in the order they were started, so in a frame where both run the fall writes
// last and its value stands: the flash shows the fall, from wherever the rise got to in its first frame.
// The game scene sets `_startVignetteTime` to 0: a fade of 0 s writes its target at once, so the flash
// turns on fully and falls from there. Five seconds after a flash starts, any alpha left is cleared.

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "screens/GUIRectProgressBar.h"
#include "screens/GUIScreen.h"

namespace game {

class GameScreen : public GUIScreen, public engine::ui::IPointerDownHandler {
    TITAN_CLASS(GameScreen)
public:
    static constexpr double EAT_BUTTON_DELAY = 0.25;
    static constexpr double VIGNETTE_CHECK_SECONDS = 5;
    // Metres in front of the camera where the heal effect plays.
    static constexpr float HEAL_FX_DISTANCE = 1.5f;

    // Under the game screen's own names; defined in the vocabulary so the Titan, the humans and the flow
    // can listen.
    static engine::StaticEvent<const engine::ui::PointerEventData&>& OnGameScreenPointerDown;
    static engine::StaticEvent<>& OnHumanEaten;
    static engine::StaticEvent<>& OnLevelRestart;
    static engine::StaticEvent<>& OnLevelInitialized;

    void Fields(engine::FieldVisitor& f) override;

    // Set-up, each time the screen is shown: eat button hidden, restart shown, overlay clear, health
    // current, OnLevelInitialized raised.
    void Initialize() override;
    void SetHealth();
    void OnPointerDown(const engine::ui::PointerEventData& event) override;

    engine::ui::Button* EatHumanButton() const { return _eatHumanButton.Get(); }
    engine::ui::Button* RestartButton() const { return _restartButton.Get(); }
    engine::ui::Text* HpValue() const { return _hpValue.Get(); }
    engine::ui::Image* Vignette() const { return _vignette.Get(); }
    float VignetteAlpha() const;
    void SetVignetteTimes(float rise, float fall) {
        _startVignetteTime = rise;
        _endVignetteTime = fall;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EatHumanButton_OnClick();
    void RestartButton_OnClick();
    void OnDamageApplied();
    void OnHealthIncreased();
    void OnHumanThrown();
    void SetEatButtonShown(bool shown);
    void SetVignetteAlpha(float alpha);
    engine::Routine EatButtonDelay();
    engine::Routine VignetteFlash();
    engine::Routine VignetteCheck();
    engine::Routine VignetteFade(float target, float duration);

    engine::Handle<engine::ui::Button> _eatHumanButton;
    engine::Handle<engine::ui::Button> _restartButton;
    engine::Handle<engine::ui::Text> _hpValue;
    engine::Handle<GUIRectProgressBar> _hpBar;
    engine::Handle<engine::SceneObject> _healFX;
    engine::Handle<engine::ui::Image> _vignette;
    int32_t _vignetteAlpha = 1;
    float _startVignetteTime = 1;
    float _endVignetteTime = 1;
    engine::RoutineHandle _vignetteRoutine;

    std::vector<engine::ScopedConnection> _listeners;
};

}  // namespace game
