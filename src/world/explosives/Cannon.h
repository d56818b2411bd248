#pragma once
// A cannon: taken, it shows its lit fuse and fires its balls one tap at a time (CannonShootingBehaviour);
// after the last ball it is a missile that makes an area hit on every processed contact and stays in
// the level. Contacts with its own balls never count.

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObject.h"

namespace game {

class Cannon : public InteractableObject, public IDamageSource {
    TITAN_CLASS(Cannon)
public:
    void Fields(engine::FieldVisitor& f) override;

    float SplashDamage() const override { return _damage; }
    float SplashRadius() const override { return _explosionRadius; }
    float BaseDamage() const override { return _damage; }
    void SetBaseDamage(float value) override { _damage = value; }

    int CannonballCount() const { return _cannonballCount; }
    engine::SceneObject* BombFuse() const { return _bombFuse.Get(); }
    engine::SceneObject* GrenadeExplosion() const { return _grenadeExplosion.Get(); }
    const engine::TemplateRef& CannonBallTemplate() const { return _cannonBallTemplate; }
    engine::SceneObject* CannonballSpawnTransform() const { return _cannonballSpawnTransform.Get(); }

    void OnTakenHandler() override;
    void ProcessCollisionActive(const engine::Contact& contact) override;
    // Left for the object's data to bind (an animation event): puts the fuse out.
    void HideBombFuse();

protected:
    void OnCreate() override;
    void OnContact(const engine::Contact& contact) override;
    bool RemovedBelowKillHeight() const override { return true; }

private:
    float _damage = 10;
    int _cannonballCount = 3;
    float _forceCoeff = 10;
    engine::Handle<engine::SceneObject> _bombFuse;
    engine::Handle<engine::SceneObject> _grenadeExplosion;
    engine::TemplateRef _cannonBallTemplate;
    engine::Handle<engine::SceneObject> _cannonballSpawnTransform;
    engine::Handle<engine::anim::Animator> _cannonAnimator;
};

// The throw of a cannon whose balls are used up.
class CannonThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(CannonThrowingBehaviour)
public:
    CannonThrowingBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return TitanActionType::CannonThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override;

private:
    engine::Handle<Cannon> _parent;
};

}  // namespace game
