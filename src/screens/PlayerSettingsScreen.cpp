#include "screens/PlayerSettingsScreen.h"

#include "engine/core/SceneObject.h"
#include "flow/FlowServices.h"
#include "flow/PlayerController.h"
#include "screens/OnOffButton.h"

namespace game {

namespace {

OnOffButton* SwitchOn(const engine::Handle<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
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
    if (engine::ui::Button* sound = _soundOnButton.Get())
        _sound = sound->OnClick.Subscribe([this] {
            OnOffButton* toggle = SoundSwitch();
            PlayerController* player = PlayerController::Instance();
            if (toggle && player)
                player->SwitchSoundOn(toggle->SwitchState());
        });
    if (engine::ui::Button* haptic = _hapticOnButton.Get())
        _haptic = haptic->OnClick.Subscribe([this] {
            OnOffButton* toggle = HapticSwitch();
            PlayerController* player = PlayerController::Instance();
            if (toggle && player)
                player->SwitchHapticOn(toggle->SwitchState());
        });
    if (engine::ui::Button* close = _closeButton.Get())
        _close = close->OnClick.Subscribe([] { FlowServices::Screens().GoToScreen(ScreenType::MainScreen); });
    if (const PlayerController* player = PlayerController::Instance()) {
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
