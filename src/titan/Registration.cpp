/*
 * Registers the Titan's component classes and installs one static link object through which the
 * world's objects reach the Titan. The link stores no pointers: apart from explosion damage, which
 * goes straight to TitanUtils, its calls look up the controller or camera singleton each time.
 * When that singleton is absent they do nothing or return a null or default value.
 */
#include "titan/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "titan/AnimationEventReciever.h"
#include "titan/CameraController.h"
#include "titan/GroundBreakController.h"
#include "titan/GroundBreakProjector.h"
#include "titan/StressReceiver.h"
#include "titan/TitanAdditionalBehaviour.h"
#include "titan/TitanBody.h"
#include "titan/TitanController.h"
#include "titan/TitanHands.h"
#include "titan/TitanHitHandBehaviour.h"
#include "titan/TitanHitWithObjectBehaviour.h"
#include "titan/TitanShootBehaviour.h"
#include "titan/TitanThrowBehaviour.h"
#include "titan/TitanUtils.h"
#include "titan/TraumaInducer.h"
#include "vocabulary/TitanLink.h"

namespace game {

namespace {

// What the world's objects reach the Titan through.
class TitanLinkToController final : public ITitanLink {
public:
    // Without a Titan the caller gets a default DamageInfo, not one built from baseDamage.
    DamageInfo GetTitanActionDamage(float baseDamage) override {
        TitanController* titan = TitanController::Instance();
        return titan ? titan->GetTitanActionDamage(baseDamage) : DamageInfo{};
    }
    void ApplyDamageToTitan(float damage) override {
        if (TitanController* titan = TitanController::Instance())
            titan->ApplyDamage(damage);
    }
    void ApplyExplosionDamage(const ExplosionDamageInfo& info) override {
        TitanUtils::ApplyExplosionDamage(info);
    }
    // Null both when there is no camera controller and when its spear target is unset, so callers
    // have to test the result.
    engine::SceneObject* SpearTarget() override {
        CameraController* camera = CameraController::Instance();
        return camera ? camera->GetSpearTargetTransform() : nullptr;
    }
    // A stress of 1 fills the trauma to its ceiling in one call. The translation maximum and the
    // exponent are left out, so the receiver keeps its present ones.
    void InduceStressToCamera(const engine::Vec3& maximumAngularShake) override {
        if (CameraController* camera = CameraController::Instance())
            camera->InduceStressToCamera(maximumAngularShake, 1);
    }
    // Null can mean an empty hand or no Titan; the caller cannot tell which.
    InteractableObject* TakenObject() override {
        TitanController* titan = TitanController::Instance();
        return titan ? titan->TakenObject() : nullptr;
    }
    void ClearTakenObject() override {
        if (TitanController* titan = TitanController::Instance())
            titan->SetTakenObject(nullptr);
    }
    void StartAnimation(TriggerAction action, InteractableObject* object) override {
        if (TitanController* titan = TitanController::Instance())
            titan->StartAnimation(action, object);
    }
    // The fallback of 0.5 s is the same delay a row of the animation table has when it sets none,
    // so a caller still gets a usable wait.
    float AnimationDelay(TriggerAction action, InteractableObject* object) override {
        TitanController* titan = TitanController::Instance();
        return titan ? titan->DelayTimeFor(action, object) : AnimationActionInfo::DEFAULT_DELAY_TIME;
    }
};

// Has static storage because TitanLink is given its address; a local object would be gone once
// registration returned.
TitanLinkToController s_link;

}  // namespace

void RegisterTitanClasses(engine::ClassRegistry& registry) {
    registry.RegisterComponent<TitanController>({"Behaviour"});
    registry.RegisterComponent<TitanHands>({"Behaviour"});
    registry.RegisterComponent<TitanBody>({"Behaviour"});
    // The second name matches the interface this class implements beside Behaviour.
    registry.RegisterComponent<AnimationEventReciever>({"Behaviour", "IAnimationEventReceiver"});
    registry.RegisterComponent<TitanHitHandBehaviour>({"Behaviour"});
    registry.RegisterComponent<TitanHitWithObjectBehaviour>({"Behaviour"});
    registry.RegisterComponent<TitanShootBehaviour>({"Behaviour"});
    registry.RegisterComponent<TitanThrowBehaviour>({"Behaviour"});
    registry.RegisterComponent<TitanAdditionalBehaviour>({"Behaviour"});
    registry.RegisterComponent<CameraController>({"Behaviour"});
    registry.RegisterComponent<StressReceiver>({"Behaviour"});
    registry.RegisterComponent<TraumaInducer>({"Behaviour"});
    registry.RegisterComponent<GroundBreakController>({"Behaviour"});
    registry.RegisterComponent<GroundBreakProjector>({"Behaviour"});
    TitanLink::Install(&s_link);
}

}  // namespace game
