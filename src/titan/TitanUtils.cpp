/*
 * Applies one area hit: haptic, camera shake and ground crack first, then a collision on the
 * targets found inside the sphere. The Titan supplies the shake strength and the damage rolls, so
 * without one the collisions still happen but carry no damage.
 */
#include "titan/TitanUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/HapticController.h"
#include "titan/CameraController.h"
#include "titan/GroundBreakController.h"
#include "titan/TitanController.h"
#include "titan/upgrades/CritHitController.h"
#include "vocabulary/GameInterfaces.h"

namespace game {

void TitanUtils::ApplyExplosionDamage(const ExplosionDamageInfo& damageInfo) {
    HapticController::Play(engine::HapticStyle::MediumImpact);
    TitanController* titan = TitanController::Instance();
    if (CameraController* camera = CameraController::Instance(); camera && titan)
        camera->InduceStressToCamera(titan->MaximumAngularShake(), 1);
    if (GroundBreakController* cracks = GroundBreakController::Instance())
        cracks->CreateGroundBreak(damageInfo.CenterPos, damageInfo.GroundBreakParam);

    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(damageInfo.CenterPos, damageInfo.Radius)) {
        if (!collider->IsTrigger() || !collider->Object())
            continue;
        // The target may sit on a parent of the collider. One target with two trigger colliders in
        // range gets two collisions, each with its own roll.
        auto* target = collider->Object()->GetComponentInParent<ICollisionTarget>();
        if (!target || target->IsIgnoreCollisions())
            continue;
        float damage = 0;
        // A target that ignores damage still receives the collision, with force and direction but
        // damage 0, and uses up no roll.
        if (!target->IsIgnoreDamage() && titan) {
            const DamageInfo roll = titan->GetTitanActionDamage(damageInfo.BaseDamage);
            damage = roll.Damage;
            if (roll.IsCritHit) {
                if (CritHitController* crit = CritHitController::Instance())
                    crit->ShowCritHitEffect(damageInfo.CenterPos);
            }
        }
        CollisionInfo info;
        info.ContactPoint = damageInfo.CenterPos;
        info.Direction = damageInfo.Direction;
        // Force and damage are not reduced by distance; the target gets the centre and radius
        // along with them.
        info.Force = damageInfo.Force;
        info.Radius = damageInfo.Radius;
        info.Damage = damage;
        target->ApplyCollision(info);
    }
}

}  // namespace game
