/*
 * Runs the hit-point cycle: Initialize fills the points, ApplyDamage takes some away, calls the
 * fatal or the non-fatal hook and then starts the collision cooldown.
 */
#include "world/InteractableObjectDamageble.h"

#include "engine/physics/Collider.h"

namespace game {

void InteractableObjectDamageble::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_damageRecieveTrigger", _damageRecieveTrigger);
    f.Field("_baseHp", _baseHp);
    f.Rule("_baseHp", engine::FieldRule::Above(0));
    f.Field("_debugRemainHp", _debugRemainHp);
}

void InteractableObjectDamageble::Initialize(float hp) {
    _isIgnoreDamage = false;
    // The integer health drops the fraction, so 99.5 is stored as 99 while the remaining points
    // keep 99.5.
    _healthValue = static_cast<int>(hp);
    _remainHp = hp;
}

void InteractableObjectDamageble::ApplyDamage(float damage) {
    _remainHp -= damage;
    // Copied before the clamp, so it shows overkill: 30 points hit for 50 leave -20 here and 0 in
    // _remainHp.
    _debugRemainHp = _remainHp;
    if (_remainHp <= 0) {
        _remainHp = 0;
        ApplyFatalDamage();
    } else {
        ApplyNotFatalDamage();
    }
    // Tested after the hooks, because a hook may have disabled the object.
    if (IsActiveAndEnabled())
        StartRoutine(SetCollisionCooldown());
}

engine::Routine InteractableObjectDamageble::SetCollisionCooldown() {
    _isIgnoreCollisions = true;
    co_await engine::WaitForSeconds(COLLISION_COOLDOWN);
    _isIgnoreCollisions = false;
}

}  // namespace game
