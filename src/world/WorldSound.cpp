/*
 * Builds one debug log line from the clip name and the position, each coordinate printed with six
 * decimals by std::to_string.
 */
#include "world/WorldSound.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void PlayWorldSound(std::string_view clip, const engine::Vec3& position) {
    engine::log::Debug("sound " + std::string(clip) + " at " + std::to_string(position.x) + " " +
                       std::to_string(position.y) + " " + std::to_string(position.z));
}

}  // namespace game
