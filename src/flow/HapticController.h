#pragma once
// The one way a vibrating game event reaches the device: plays the impact only while the player's
// vibration setting is on. A hit on the Titan is a heavy impact; explosions, trees losing their leaves,
// cannon shots and button presses are medium ones.

#include "engine/fx/Haptics.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class HapticController : public SceneSingleton<HapticController> {
    TITAN_CLASS(HapticController)
public:
    void Haptic(engine::HapticStyle type);
    // Through the scene's controller; nothing without one.
    static void Play(engine::HapticStyle type) {
        if (HapticController* haptics = Instance())
            haptics->Haptic(type);
    }
};

}  // namespace game
