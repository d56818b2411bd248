/*
 * Ties two on/off switches and a close button to the player's stored settings. OnEnable connects
 * the buttons and then sets the switches from PlayerController; a press goes the other way,
 * flipping the switch and handing its new state to the controller. OnDisable drops the
 * connections, so a hidden screen stores nothing.
 */
#include "screens/PlayerSettingsScreen.h"

#include "engine/core/SceneObject.h"
#include "flow/FlowServices.h"
#include "flow/PlayerController.h"
#include "screens/OnOffButton.h"

namespace game {

namespace {

OnOffButton* SwitchOn(const engine::Handle<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
    // The switch is a component on the same object as its button; a button without one gives null.
    return b && b->Object() ? b->Object()->GetComponent<OnOffButton>() : nullptr;
}

}  // namespace

void PlayerSettingsScreen::Fields(engine::FieldVisitor& f) {
    GUIScreen::Fields(f);
    f.Field("_soundOnButton", _soundOnButton);
    f.Field("_hapticOnButton", _hapticOnButton);
    f.Field("_closeButton", _closeButton);
}

OnOffButton* PlayerSettingsScreen::SoundSwitch() const {
    return SwitchOn(_soundOnButton);
}

OnOffButton* PlayerSettingsScreen::HapticSwitch() const {
    return SwitchOn(_hapticOnButton);
}

void PlayerSettingsScreen::OnEnable() {
    // A press flips the switch and stores its new state in the wallet's settings.
    auto connect = [](const engine::Handle<engine::ui::Button>& button,
                      void (PlayerController::*store)(bool)) {
        engine::ui::Button* b = button.Get();
        if (!b)
            return engine::ScopedConnection{};
        // The switch is looked up once, at connection time, and held by handle, so each press
        // checks that it is still there.
        return engine::ScopedConnection(
            b->OnClick.Subscribe([toggle = engine::Handle<OnOffButton>(SwitchOn(button)), store] {
                PlayerController* player = PlayerController::Instance();
                // Both are checked before SwitchState() runs: without a PlayerController the
                // switch does not flip, and so cannot show a state that was not stored.
                if (OnOffButton* t = toggle.Get(); t && player)
                    (player->*store)(t->SwitchState());
            }));
    };
    _sound = connect(_soundOnButton, &PlayerController::SwitchSoundOn);
    _haptic = connect(_hapticOnButton, &PlayerController::SwitchHapticOn);
    if (engine::ui::Button* close = _closeButton.Get())
        _close = close->OnClick.Subscribe([] { FlowServices::Screens().GoToScreen(ScreenType::MainScreen); });
    if (const PlayerController* player = PlayerController::Instance()) {
        // SetState changes the display only, so loading the flags does not store them again.
        if (OnOffButton* sound = SoundSwitch())
            sound->SetState(player->SoundOn());
        if (OnOffButton* haptic = HapticSwitch())
            haptic->SetState(player->HapticOn());
    }
}

void PlayerSettingsScreen::OnDisable() {
    _sound.Disconnect();
    _haptic.Disconnect();
    _close.Disconnect();
}

}  // namespace game
