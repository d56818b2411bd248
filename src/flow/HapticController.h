#pragma once
// The one way a vibrating game event reaches the device: plays the impact only while the player's
// vibration setting is on (always when no wallet is loaded, as in a test of a single object). A hit on
// the Titan is a heavy impact; explosions, trees losing their leaves, cannon shots and button presses
// are medium ones.

#include "engine/fx/Haptics.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class HapticController : public SceneSingleton<HapticController> {
    TITAN_CLASS(HapticController)
public:
    void Haptic(engine::HapticStyle type) { Play(type); }
    // The same without reaching for the scene's controller.
    static void Play(engine::HapticStyle type);
};

}  // namespace game
