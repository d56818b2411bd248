#pragma once
// The settings screen: the sound and vibration switches, which show the wallet's stored flags each time
// the screen is shown and store each press at once, and the close button back to the main screen.

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "screens/GUIScreen.h"

namespace game {

class OnOffButton;

class PlayerSettingsScreen : public GUIScreen {
    TITAN_CLASS(PlayerSettingsScreen)
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::ui::Button* SoundOnButton() const { return _soundOnButton.Get(); }
    engine::ui::Button* HapticOnButton() const { return _hapticOnButton.Get(); }
    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }
    OnOffButton* SoundSwitch() const;
    OnOffButton* HapticSwitch() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::ui::Button> _soundOnButton;
    engine::Handle<engine::ui::Button> _hapticOnButton;
    engine::Handle<engine::ui::Button> _closeButton;
    engine::ScopedConnection _sound;
    engine::ScopedConnection _haptic;
    engine::ScopedConnection _close;
};

}  // namespace game
