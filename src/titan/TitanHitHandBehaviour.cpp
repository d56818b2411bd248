/*
 * Carries out a strike with the bare hand. HitWithHand fixes the strike point and timing, then
 * Strike runs as a routine on the Titan: it swings head, hands root and rig toward the point,
 * deals the damage as the hands arrive and sends everything back. Strike also owns the release of
 * the busy flag that was set before the call. Handles are checked again after the waits because
 * the Titan or its rig may be destroyed in between.
 */
#include "titan/TitanHitHandBehaviour.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "titan/CameraController.h"
#include "titan/TitanController.h"
#include "titan/TitanUtils.h"
#include "world/SceneObjectExtensions.h"

namespace game {

void TitanHitHandBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_titanController", _titanController);
    f.Field("_hitCurve", _hitCurve);
    f.Field("_hitHandForce", _hitHandForce);
    f.Field("_groundBreakProjectorHeight", _groundBreakProjectorHeight);
}

// Stops short of the strike point along the line from the hands, then shifts x by the same
// shortfall. With a shortfall of 1, hands at (0, 5, 0) and a strike at (0, 5, 10) give (1, 5, 9).
engine::Vec3 TitanHitHandBehaviour::HandsRootTarget(const engine::Vec3& hands, const engine::Vec3& strike) {
    const engine::Vec3 d = engine::math::SafeNormalize(strike - hands);
    const float reach = glm::length(strike - hands) - HAND_REACH_SHORTFALL;
    return {hands.x + d.x * reach + HAND_REACH_SHORTFALL, hands.y + d.y * reach, hands.z + d.z * reach};
}

void TitanHitHandBehaviour::HitWithHand(IDestroyable* destroyable, engine::Vec3 worldPosition) {
    TitanController* titan = _titanController.Get();
    if (!titan)
        return;
    HandHitInfo info;
    // Without a destroyable the blow lands on the tapped point itself.
    info._hitPosition = destroyable ? destroyable->GetHitPosition(worldPosition) : worldPosition;
    info._triggerAction = TriggerAction::HitGround;
    info._rotateDuration = 0.5f;
    info._translateDuration = 0.5f;
    info._rotationAngle = {45, 0, 0};
    titan->StartRoutine(Strike(engine::Handle<IDestroyable>(destroyable), info));
}

engine::Routine TitanHitHandBehaviour::Strike(engine::Handle<IDestroyable> destroyable, HandHitInfo info) {
    engine::Handle<TitanController> titan = _titanController;
    if (!titan || !titan->GetTitanHands() || !titan->HeadTransform() || !titan->BodyTransform()) {
        // No later step will run, so the flag is released here.
        if (titan)
            titan->SetIsBusy(false);
        co_return;
    }
    engine::Handle<engine::SceneObject> head(titan->HeadTransform());
    engine::Handle<engine::SceneObject> rig(titan->GetTitanHands()->Object());
    engine::Handle<engine::SceneObject> root(rig->Parent());
    const engine::Vec3 strike = info._hitPosition;

    titan->StartAnimation(info._triggerAction, nullptr);
    const engine::Quat look =
        engine::math::LookRotation(engine::math::SafeNormalize(strike - titan->BodyTransform()->Position()));
    // Read before the waits, so the direction and reach are measured from where the hands were
    // when the strike began.
    const engine::Vec3 hands = rig->Position();
    co_await engine::WaitForSeconds(0.1);
    if (!titan || !rig)
        co_return;

    // Shortened by the 0.1 seconds already waited, so the head finishes 0.5 seconds after the
    // start.
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(head, look, info._rotateDuration - 0.1f, {},
                                                             nullptr, TransformSpace::World));
    co_await engine::NextFrame();
    if (!titan || !rig)
        co_return;

    const engine::Vec3 d = engine::math::SafeNormalize(strike - hands);
    // Remembered in local space for the return move, which then ends in the right place even if
    // the Titan has moved.
    const engine::Vec3 rootLocal = root ? root->LocalPosition() : engine::Vec3(0);
    if (root)
        titan->StartRoutine(SceneObjectExtensions::MoveToPoint(root, HandsRootTarget(hands, strike),
                                                               info._translateDuration, _hitCurve, nullptr,
                                                               TransformSpace::World));
    // Tilts the strike direction by 45 degrees about x: (0, 0, 1) becomes about (0, -0.71, 0.71),
    // forward and down. The turn from the rig's present forward to that aim is applied in world
    // space, on top of its current rotation.
    const engine::Vec3 aim = engine::math::FromEuler(info._rotationAngle) * d;
    const engine::Quat turn = engine::math::FromToRotation(rig->Forward(), aim) * rig->Rotation();
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(rig, turn, info._rotateDuration, _hitCurve,
                                                             nullptr, TransformSpace::World));
    // Equals the translate duration, so the damage falls as the hands land.
    co_await engine::WaitForSeconds(0.5);
    if (!titan)
        co_return;

    if (IDestroyable* target = destroyable.Get()) {
        engine::Component* component = ComponentOf(target);
        // Only an Island is destroyed directly at the strike point; other targets are affected
        // just through the area damage below.
        if (component && engine::ClassRegistry::Global().IsA(component->ClassName(), "Island")) {
            ApplyDestroyDamageInfo destroyInfo;
            destroyInfo._groundBreakPosition = strike;
            target->ApplyDestroy(destroyInfo);
        }
    }
    ExplosionDamageInfo area;
    area.CenterPos = strike;
    area.Radius = titan->SplashHandRadius();
    area.BaseDamage = titan->HandDamage();
    area.Force = _hitHandForce;
    area.Direction = engine::math::kUp;
    area.GroundBreakParam = _groundBreakProjectorHeight;
    TitanUtils::ApplyExplosionDamage(area);
    if (!titan)
        co_return;

    if (root)
        titan->StartRoutine(SceneObjectExtensions::MoveToPoint(root, rootLocal, info._translateDuration,
                                                               _hitCurve, nullptr, TransformSpace::Local));
    // The end of this turn completes the strike: only then does the idle sway restart and the busy
    // flag clear.
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(
        rig, engine::math::Identity(), info._rotateDuration, {},
        [titan] {
            if (CameraController* camera = CameraController::Instance())
                camera->StartIdleShake();
            if (titan)
                titan->SetIsBusy(false);
        },
        TransformSpace::World));  // the rig is levelled in the world, whatever the Titan's own tilt
    if (CameraController* camera = CameraController::Instance())
        titan->StartRoutine(SceneObjectExtensions::RotateToAngle(
            head, engine::math::LookRotation(camera->InitialCameraTransformFwd()), 0.4f, {}, nullptr,
            TransformSpace::World));
}

}  // namespace game
