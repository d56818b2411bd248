/*
 * Handles a building's hit points and the pause between strikes. A strike enters through
 * ApplyCollision, which the cooldown can block, and goes on to ApplyDamage, which the action flag
 * can block; a direct call of ApplyDamage skips the cooldown. StartUp resets both gates and takes
 * the hit points from the controller when there is one, otherwise from _baseHp.
 */
#include "world/buildings/BaseBuilding.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "world/buildings/BuildingsController.h"

namespace game {

void BaseBuilding::Fields(engine::FieldVisitor& f) {
    InteractableObjectDamageble::Fields(f);
    f.Field("_collisionCooldownTime", _collisionCooldownTime);
    f.Rule("_collisionCooldownTime", engine::FieldRule::AtLeast(0));
    f.Field("_entryTransform", _entryTransform);
    f.Field("_hitTransform", _hitTransform);
    f.Field("_buildingType", _buildingType);
}

void BaseBuilding::StartUp() {
    InteractableObjectDamageble::StartUp();
    _isCollisionCooldown = false;
    SetIsActionAvailable(true);
    float hp = _baseHp;
    if (BuildingsController* controller = BuildingsController::Instance())
        hp = controller->GetBuildingHealth(_buildingType, _baseHp);
    _isIgnoreDamage = false;
    // The fraction is cut here but kept in _remainHp: 150.5 hit points give a _healthValue of 150.
    _healthValue = static_cast<int>(hp);
    _remainHp = hp;
}

engine::Vec3 BaseBuilding::GetHitPosition(const engine::Vec3& worldPosition) {
    // The marker is preferred, then the building's own position; the argument is used only when
    // there is no object.
    if (engine::SceneObject* hit = _hitTransform.Get())
        return hit->Position();
    return Object() ? Object()->Position() : worldPosition;
}

void BaseBuilding::ApplyCollision(const CollisionInfo& info) {
    if (_isCollisionCooldown)
        return;
    ApplyDamage(info.Damage);
    // Tested after the damage, because a fatal step may have switched the building off.
    if (IsActiveAndEnabled())
        StartRoutine(SetCollisionCooldown());
}

void BaseBuilding::ApplyDamage(float damage) {
    // A blocked hit also makes no sound and raises no event.
    if (!IsActionAvailable())
        return;
    // Noted before the damage so that the collapse sound belongs to the blow that crosses zero: 10
    // points and a hit of 15 play it, while a hit on a building already at zero plays the ordinary
    // one.
    const bool standing = _remainHp > 0;
    InteractableObjectDamageble::ApplyDamage(damage);
    engine::Audio::PlayAt(standing && _remainHp <= 0 ? "building_collapse" : "building_hit",
                          Object()->Position());
    OnDestroyApplied.Raise(_remainHp);
}

engine::Routine BaseBuilding::SetCollisionCooldown() {
    _isCollisionCooldown = true;
    co_await engine::WaitForSeconds(_collisionCooldownTime);
    _isCollisionCooldown = false;
}

void BaseBuilding::LeaveBuildingList() {
    if (BuildingsController* controller = BuildingsController::Instance())
        controller->DestroyBuilding(this);
}

}  // namespace game
