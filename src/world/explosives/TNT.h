#pragma once
// A barrel of TNT: taken and thrown, it blows up on its first processed contact, however soft, and is
// gone 0.8 s later. It explodes once: the first explosion ends its live contacts.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/DamagingObject.h"
#include "world/ThrowReleaseBehaviour.h"

namespace game {

class TNT : public DamagingObject {
    TITAN_CLASS(TNT)
public:
    static constexpr double REMOVE_DELAY = 0.8;

    TNT() : DamagingObject(10) {}
    void Fields(engine::FieldVisitor& f) override;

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
    bool _exploded = false;
};

// The throw of a held barrel.
class TNTThrowingBehaviour final : public ThrowReleaseBehaviour<TNT, TitanActionType::TNTThrow> {
    TITAN_CLASS(TNTThrowingBehaviour)
};

}  // namespace game
