#pragma once
// A haptic impact that honours the player's vibration switch (on when no player controller is loaded).

#include "engine/fx/Haptics.h"

namespace game {

void PlayHapticImpact(engine::HapticStyle style);

}  // namespace game
