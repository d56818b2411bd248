#pragma once
// A collision as the game's objects receive it, for tests that hit a target directly.

#include "engine/core/Math.h"
#include "vocabulary/GameRecords.h"

namespace testing_support {

inline game::CollisionInfo Collision(float damage, float force = 0, float radius = 1,
                                     engine::Vec3 contactPoint = engine::Vec3(0)) {
    game::CollisionInfo info;
    info.Damage = damage;
    info.Force = force;
    info.Radius = radius;
    info.ContactPoint = contactPoint;
    return info;
}

}  // namespace testing_support
