/*
 * Plays the impact unless a loaded player controller has haptics switched off.
 */
#include "world/HapticImpact.h"

#include "flow/PlayerController.h"

namespace game {

void PlayHapticImpact(engine::HapticStyle style) {
    const PlayerController* player = PlayerController::Instance();
    if (!player || player->HapticOn())
        engine::Haptics::Impact(style);
}

}  // namespace game
