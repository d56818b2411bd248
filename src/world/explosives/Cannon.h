#pragma once
// A cannon: taken, it shows its lit fuse and fires its balls one tap at a time (CannonShootingBehaviour);
// after the last ball it is a missile that makes an area hit on every processed contact and stays in
// the level. Contacts with its own balls never count.

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"
#include "world/ThrowReleaseBehaviour.h"

namespace game {

class Cannon : public DamagingObject {
    TITAN_CLASS(Cannon)
public:
    Cannon() : DamagingObject(10) {}
    void Fields(engine::FieldVisitor& f) override;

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
    int _cannonballCount = 3;
    engine::Handle<engine::SceneObject> _bombFuse;
    engine::Handle<engine::SceneObject> _grenadeExplosion;
    engine::TemplateRef _cannonBallTemplate;
    engine::Handle<engine::SceneObject> _cannonballSpawnTransform;
    engine::Handle<engine::anim::Animator> _cannonAnimator;
};

// The throw of a cannon whose balls are used up.
class CannonThrowingBehaviour final : public ThrowReleaseBehaviour<Cannon, TitanActionType::CannonThrow> {
    TITAN_CLASS(CannonThrowingBehaviour)
};

}  // namespace game
