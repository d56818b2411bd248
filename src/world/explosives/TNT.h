#pragma once
// A barrel of TNT: taken and thrown, it blows up on its first processed contact, however soft, and is
// gone 0.8 s later. It explodes once: the first explosion ends its live contacts.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObject.h"

namespace game {

class TNT : public InteractableObject, public IDamageSource {
    TITAN_CLASS(TNT)
public:
    static constexpr double REMOVE_DELAY = 0.8;

    void Fields(engine::FieldVisitor& f) override;

    float SplashDamage() const override { return _damage; }
    float SplashRadius() const override { return _explosionRadius; }
    float BaseDamage() const override { return _damage; }
    void SetBaseDamage(float value) override { _damage = value; }

    void OnTakenHandler() override;
    void ProcessCollisionActive(const engine::Contact& contact) override;
    bool HasExploded() const { return _exploded; }
    // Left for the object's data to bind (an animation event): lights the fuse.
    void ShowBombFuse();

protected:
    bool RemovedBelowKillHeight() const override { return true; }

private:
    engine::Handle<engine::SceneObject> _bombFuse;
    engine::Handle<engine::SceneObject> _explosionFire;
    engine::Handle<engine::SceneObject> _bombMesh;
    float _damage = 10;
    float _forceCoeff = 10;
    bool _exploded = false;
};

// The throw of a held barrel.
class TNTThrowingBehaviour : public engine::Behaviour, public TitanActionFlags, public IThrowable {
    TITAN_CLASS(TNTThrowingBehaviour)
public:
    TNTThrowingBehaviour() { _isActionAvailable = false; }
    TitanActionType GetAction() const override { return TitanActionType::TNTThrow; }
    void Throw(const engine::Vec3& directionVector) override;

protected:
    void OnCreate() override;

private:
    engine::Handle<TNT> _parent;
};

}  // namespace game
