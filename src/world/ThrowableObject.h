#pragma once
// An enemy projectile (spear, arrow): flies from where it was let go to the Titan's spear target along
// the thrower's curves and hurts the Titan when its flight time is over. It cannot miss.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "vocabulary/EnemyShootInfo.h"

namespace game {

class ThrowableObject : public engine::Behaviour {
    TITAN_CLASS(ThrowableObject)
public:
    void Fields(engine::FieldVisitor& f) override;

    void Throw(const EnemyShootInfo& shootInfo, float damage);
    float TargetTime() const { return _targetTime; }
    void SetTargetTime(float seconds) { _targetTime = seconds; }

protected:
    engine::Vec3 _targetAngle{360, 0, 0};
    float _targetTime = 5;

private:
    engine::Routine Flight(EnemyShootInfo shootInfo, float damage);
};

}  // namespace game
