#pragma once
// Draws from the game's one random source.

#include <vector>

#include "engine/core/Math.h"

namespace game {

struct RandomUtil {
    // Uniform in [min, max) leaving out `exclude` (callers always leave a value to draw).
    static int GetRandomIntValue(int min, int max, const std::vector<int>* exclude = nullptr);
    // Uniform in [min, max], both ends included.
    static float GetRandomFloatValue(float min, float max);
    // Euler angles each uniform in [-180, 180], drawn x, then y, then z.
    static engine::Quat GetRandomRotation();
};

}  // namespace game
