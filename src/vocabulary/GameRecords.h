#pragma once
// The small records that carry a damage roll, a hit, an area hit and a level's tally. A fresh one is made
// for each use; nobody keeps it after the call that receives it.

#include <cstdint>

#include "engine/core/Math.h"
#include "vocabulary/GameEnums.h"

namespace game {

using engine::Vec3;

// The outcome of one Titan damage roll. All zero when the Titan has no damage upgrade controller.
struct DamageInfo {
    bool IsCritHit = false;
    float BaseDamage = 0;
    float Damage = 0;
};

// What one object's hit does to a collision target.
struct CollisionInfo {
    Vec3 ContactPoint{0};
    Vec3 Direction{0};
    float Force = 0;
    float Radius = 0;
    float ForceCoeff = 0;
    float Damage = 0;
};

// One area hit, turned into one CollisionInfo per target in range.
struct ExplosionDamageInfo {
    Vec3 CenterPos{0};
    float Radius = 0;
    float BaseDamage = 0;
    float Force = 0;
    Vec3 Direction{0};
    float GroundBreakParam = 0;
};

// The tally of a won level.
struct DestroyedTarget {
    int32_t HumansCount = 0;
    int32_t TreesCount = 0;
    int32_t BuildingsCount = 0;
};

// What a hand strike passes to a destroyable; the strike fills only the struck point.
struct ApplyDestroyDamageInfo {
    float _groundBreakProjectorHeight = 0;
    float _velocityThreshold = 0;
    float _explosionRadius = 0;
    Vec3 _maximumAngularShake{0};
    bool _isCritHit = false;
    Vec3 _groundBreakPosition{0};
    Vec3 _torqueVector{0};
    CollisionInfo _collisionInfo;
};

// The plan of one hand strike.
struct HandHitInfo {
    Vec3 _hitPosition{0};
    TriggerAction _triggerAction = TriggerAction::HitGround;
    Vec3 _handPosition{0};
    float _rotateDuration = 0;
    float _translateDuration = 0;
    Vec3 _rotationAngle{0};
};

}  // namespace game
