/*
 * Drops the impact only when a player controller exists and its haptics are off.
 */
#include "flow/HapticController.h"

#include "flow/PlayerController.h"

namespace game {

void HapticController::Play(engine::HapticStyle type) {
    const PlayerController* player = PlayerController::Instance();
    if (!player || player->HapticOn())
        engine::Haptics::Impact(type);
}

}  // namespace game
