/*
 * Every draw goes to the generator that engine::GameRandom() returns, so the order of calls
 * decides which values come out.
 */
#include "world/RandomUtil.h"

#include <span>

#include "engine/core/Engine.h"

namespace game {

int RandomUtil::GetRandomIntValue(int min, int max, const std::vector<int>* exclude) {
    if (!exclude || exclude->empty())
        return engine::GameRandom().Range(min, max);
    return engine::GameRandom().RangeExcluding(min, max, std::span<const int>(*exclude));
}

float RandomUtil::GetRandomFloatValue(float min, float max) {
    return engine::GameRandom().Range(min, max);
}

engine::Quat RandomUtil::GetRandomRotation() {
    engine::Random& random = engine::GameRandom();
    // Separate statements keep the draws in x, y, z order; as plain function arguments their order
    // would be unspecified.
    const float x = random.Range(-180.0f, 180.0f);
    const float y = random.Range(-180.0f, 180.0f);
    const float z = random.Range(-180.0f, 180.0f);
    return engine::math::FromEuler({x, y, z});
}

}  // namespace game
