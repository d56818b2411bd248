#pragma once
// The sound effects of the world's objects, by clip name ("explosion", "cannon_shot", "impact_wood",
// "leaves", "splash"), played at a point. Every object plays its effects through here, so the mixer is
// reached from one place; until it exists a played clip is only logged at debug level.

#include <string_view>

#include "engine/core/Math.h"

namespace game {

void PlayWorldSound(std::string_view clip, const engine::Vec3& position);

}  // namespace game
