#pragma once
// Plain objects for test levels, next to the real kinds: a crate the Titan takes and throws (its landing
// is an area hit), and a target with hit points that the hand strikes and that area hits push and hurt.

#include "engine/core/Math.h"
#include "world/InteractableObject.h"
#include "world/InteractableObjectDamageble.h"

namespace game {

class SandboxCrate : public InteractableObject,
                     public TitanActionFlags,
                     public IThrowable,
                     public IDamageSource {
    TITAN_CLASS(SandboxCrate)
public:
    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::StoneThrow; }
    void Throw(const engine::Vec3& directionVector) override;
    void OnTakenHandler() override;

    float SplashDamage() const override { return _baseDamage; }
    float SplashRadius() const override { return _explosionRadius; }
    float BaseDamage() const override { return _baseDamage; }
    void SetBaseDamage(float value) override { _baseDamage = value; }

    void ProcessCollisionActive(const engine::Contact& contact) override;
    int Landings() const { return _landings; }

protected:
    bool RemovedBelowKillHeight() const override { return true; }

private:
    float _baseDamage = 20;
    float _throwSpeed = 25;
    float _forceCoeff = 200;
    int _landings = 0;
};

class SandboxTarget : public InteractableObjectDamageble, public TitanActionFlags, public IDestroyable {
    TITAN_CLASS(SandboxTarget)
public:
    void Fields(engine::FieldVisitor& f) override;

    TitanActionType GetAction() const override { return TitanActionType::HandHit; }
    bool TryGet() override { return false; }
    void ApplyDestroy(const ApplyDestroyDamageInfo& info) override {}
    engine::Vec3 GetHitPosition(const engine::Vec3& worldPosition) override;
    void ApplyCollision(const CollisionInfo& collisionInfo) override;
    int Hits() const { return _hits; }

protected:
    void StartUp() override;
    void ApplyFatalDamage() override;

private:
    int _hits = 0;
    bool _dead = false;
};

}  // namespace game
