#pragma once
// A building of the settlement: hit points that grow with the location, a hit cooldown of its own, and
// a fatal step per kind. The Titan never takes it; a tap on it becomes a hand strike.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "world/InteractableObjectDamageble.h"

namespace game {

class BaseBuilding : public InteractableObjectDamageble,
                     public TitanActionFlags,
                     public IBuilding,
                     public IDestroyable {
    TITAN_CLASS(BaseBuilding)
public:
    void Fields(engine::FieldVisitor& f) override;

    // --- IBuilding, IDestroyable, ITitanAction ---
    game::BuildingType BuildingType() const override { return _buildingType; }
    engine::SceneObject* EntryTransform() const override { return _entryTransform.Get(); }
    engine::SceneObject* HitTransform() const { return _hitTransform.Get(); }
    TitanActionType GetAction() const override { return TitanActionType::HitTentBuilding; }
    void ApplyDestroy(const ApplyDestroyDamageInfo& info) override {}
    engine::Vec3 GetHitPosition(const engine::Vec3& worldPosition) override;
    bool TryGet() override { return false; }

    void ApplyCollision(const CollisionInfo& info) override;
    void ApplyDamage(float damage) override;
    engine::Routine SetCollisionCooldown() override;
    bool IsCollisionCooldown() const { return _isCollisionCooldown; }
    float CollisionCooldownTime() const { return _collisionCooldownTime; }

    // Raised after every damage that got through, with the hit points left.
    engine::Event<float> OnDestroyApplied;

protected:
    void StartUp() override;
    void ApplyNotFatalDamage() override { SetIsActionAvailable(true); }
    // The common start of every kind's fatal step: the building leaves the controller's list.
    void LeaveBuildingList();

    float _collisionCooldownTime = 1;
    engine::Handle<engine::SceneObject> _entryTransform;
    engine::Handle<engine::SceneObject> _hitTransform;
    game::BuildingType _buildingType = game::BuildingType::Tent;
    bool _isCollisionCooldown = false;
};

}  // namespace game
