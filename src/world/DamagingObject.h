#pragma once
// The base of the kinds that hurt what they hit (stones, trees, TNT, cannons and their balls, sharks):
// a base damage that is also their splash damage, the object model's explosion radius as their splash
// radius, and the coefficient that turns their mass into the push of their impacts. Each kind names
// both fields in its own data.

#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObject.h"

namespace game {

class DamagingObject : public InteractableObject, public IDamageSource {
public:
    float SplashDamage() const override { return _damage; }
    float SplashRadius() const override { return _explosionRadius; }
    float BaseDamage() const override { return _damage; }
    void SetBaseDamage(float value) override { _damage = value; }

protected:
    explicit DamagingObject(float damage) : _damage(damage) {}
    // The area hit of a physics contact with this kind's damage and push.
    ExplosionDamageInfo ContactExplosion(const engine::Contact& contact) const {
        return ExplosionRecord(contact, _damage, _forceCoeff);
    }

    float _damage;
    float _forceCoeff = 10;
};

}  // namespace game
