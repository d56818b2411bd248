/*
 * Adds hit points and two ignore flags to the interactable base, leaving the effects of a hit to
 * subclasses. A subclass turns an incoming collision into ApplyDamage, which picks one of two
 * empty hooks and starts the cooldown. The cooldown raises the flag that the base's
 * CheckCollisionAvailability reads on a target, which is how repeated contacts are held off.
 */
#pragma once
// An interactable with hit points: buildings and humans build on it. Each hit starts a collision
// cooldown during which contacts and area hits pass it by.

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "world/InteractableObject.h"

namespace game {

class InteractableObjectDamageble : public InteractableObject, public IDamageTarget, public ICollisionTarget {
    TITAN_CLASS(InteractableObjectDamageble)
public:
    static constexpr double COLLISION_COOLDOWN = 1.0;

    void Fields(engine::FieldVisitor& f) override;

    float BaseHp() const override { return _baseHp; }
    void SetBaseHp(float hp) { _baseHp = hp; }
    float RemainHp() const override { return _remainHp; }
    // Writes the value alone: no hook runs and no cooldown starts, even at zero.
    void SetRemainHp(float hp) { _remainHp = hp; }
    float DebugRemainHp() const { return _debugRemainHp; }
    bool IsIgnoreCollisions() const override { return _isIgnoreCollisions; }
    void SetIsIgnoreCollisions(bool value) override { _isIgnoreCollisions = value; }
    bool IsIgnoreDamage() const override { return _isIgnoreDamage; }
    void SetIsIgnoreDamage(bool value) override { _isIgnoreDamage = value; }
    engine::Collider* DamageRecieveTrigger() const { return _damageRecieveTrigger.Get(); }

    // Sets the remaining points and health and clears the ignore-damage flag; _baseHp is left as
    // it was.
    virtual void Initialize(float hp);
    void ApplyDamage(float damage) override;
    virtual engine::Routine SetCollisionCooldown();
    virtual void ApplyNotFatalDamage() {}
    virtual void ApplyFatalDamage() {}
    // Empty here, so a collision costs no hit points unless a subclass overrides this.
    void ApplyCollision(const CollisionInfo& collisionInfo) override {}

protected:
    engine::Handle<engine::Collider> _damageRecieveTrigger;
    float _baseHp = 0;
    float _debugRemainHp = 0;
    float _remainHp = 0;
    bool _isIgnoreCollisions = false;
    // Only stored: ApplyDamage does not test it, so a caller that means to honour it must ask
    // first.
    bool _isIgnoreDamage = false;
};

}  // namespace game
