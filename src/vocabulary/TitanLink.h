#pragma once
// The world's objects hurt the Titan, ask for its damage roll and make area hits, yet the Titan's module
// is built on top of this one. The Titan installs the link at start-up; without it every request is a
// harmless no-op (no damage, no area hit), which is what tests of the world alone want.

#include "engine/core/Math.h"
#include "vocabulary/GameEnums.h"
#include "vocabulary/GameRecords.h"

namespace engine {
class SceneObject;
}

namespace game {

class InteractableObject;

class ITitanLink {
public:
    virtual ~ITitanLink() = default;
    virtual DamageInfo GetTitanActionDamage(float baseDamage) = 0;
    virtual void ApplyDamageToTitan(float damage) = 0;
    virtual void ApplyExplosionDamage(const ExplosionDamageInfo& info) = 0;
    // Where enemy projectiles and thrown objects aim (the camera controller's spear target), or null.
    virtual engine::SceneObject* SpearTarget() = 0;
    virtual void InduceStressToCamera(const engine::Vec3& maximumAngularShake) = 0;
    // The object in the Titan's hand (null when none), and letting go of it.
    virtual InteractableObject* TakenObject() = 0;
    virtual void ClearTakenObject() = 0;
    virtual void StartAnimation(TriggerAction action, InteractableObject* object) = 0;
    // How long after the trigger a held object of that class leaves the hand (0.5 s without a row).
    virtual float AnimationDelay(TriggerAction action, InteractableObject* object) = 0;
};

struct TitanLink {
    static void Install(ITitanLink* link);
    static ITitanLink* Installed();

    static DamageInfo GetTitanActionDamage(float baseDamage);
    static void ApplyDamageToTitan(float damage);
    static void ApplyExplosionDamage(const ExplosionDamageInfo& info);
    static engine::SceneObject* SpearTarget();
    static void InduceStressToCamera(const engine::Vec3& maximumAngularShake);
    static InteractableObject* TakenObject();
    static void ClearTakenObject();
    static void StartAnimation(TriggerAction action, InteractableObject* object);
    static float AnimationDelay(TriggerAction action, InteractableObject* object);
};

}  // namespace game
