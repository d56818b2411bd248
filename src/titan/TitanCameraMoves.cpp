/*
 * Coroutines that swing the rig toward a target and back, by starting tweens on the Titan and then
 * waiting longer than those tweens last. After a wait the Titan and the camera controller are
 * checked again, since either may be gone, and the routine ends if so. The way back leads to the
 * poses CameraController recorded, so these must be set before a move starts.
 */
#include "titan/TitanCameraMoves.h"

#include "engine/core/SceneObject.h"
#include "titan/CameraController.h"
#include "titan/TitanController.h"
#include "world/InteractableObject.h"
#include "world/SceneObjectExtensions.h"

namespace game {

engine::Routine TitanCameraMoves::HitOrThrow(engine::Handle<TitanController> titan, engine::Vec3 position,
                                             engine::Curve curve, bool isThrow) {
    // What a throw lets go of when the camera is back: only the thrown object. A kind that empties the
    // hand at its release (a human) frees the Titan before then, and a new take must not be dropped.
    engine::Handle<InteractableObject> thrown(titan && isThrow ? titan->TakenObject() : nullptr);
    // The held object is noted before this wait, so a change in the hand during the frame does not
    // alter what counts as thrown.
    if (isThrow)
        co_await engine::NextFrame();
    CameraController* camera = CameraController::Instance();
    if (!titan || !camera || !titan->GetTitanHands())
        co_return;
    engine::Handle<engine::SceneObject> head(titan->HeadTransform());
    engine::Handle<engine::SceneObject> body(titan->BodyTransform());
    // Hands and camera direction are sampled once, before the tweens move the rig, so the target
    // point stays fixed.
    const engine::Vec3 hands = titan->GetTitanHands()->Object()->Position();
    const engine::SceneObject* cameraObject = camera->GetCameraTransform();
    const engine::Vec3 forward = cameraObject ? cameraObject->Forward() : engine::math::kForward;
    // Aims from the recorded camera position, so sway or a shake at this moment does not shift the
    // angle.
    const engine::Quat look = engine::math::LookRotation(position - camera->InitialCameraPosition());
    titan->StartRoutine(
        SceneObjectExtensions::RotateToAngle(head, look, 0.7f, curve, nullptr, TransformSpace::World));
    // With the hands at (0, 1, 0) and forward (0, 0, 1) the target is (0, 11, -5): 5 along the
    // view, then 10 up and 10 back on the world axes.
    titan->StartRoutine(SceneObjectExtensions::MoveToPoint(body,
                                                           hands + 5.0f * forward + engine::Vec3(0, 10, -10),
                                                           0.7f, curve, nullptr, TransformSpace::World));
    // The 0.7 s tweens end about 0.3 s before this wait does, so the return does not compete with
    // them.
    co_await engine::WaitForSeconds(1);
    camera = CameraController::Instance();
    if (!titan || !camera)
        co_return;
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(head, camera->InitialCameraRootRotation(), 0.5f,
                                                             curve, nullptr, TransformSpace::World));
    titan->StartRoutine(SceneObjectExtensions::MoveToPoint(
        body, camera->InitialCameraPosition(), 0.5f, curve,
        [titan, isThrow, thrown] {
            // This runs when the move back ends, so the camera controller is looked up afresh.
            CameraController* back = CameraController::Instance();
            if (isThrow && titan && titan->TakenObject() == thrown.Get())
                titan->SetTakenObject(nullptr);
            // Zeroes the local pose of camera and root, so small leftovers of the tweens do not
            // add up from move to move.
            if (back)
                back->ResetTitanTransform();
            if (isThrow && back)
                back->StartIdleShake();
        },
        TransformSpace::World));
}

engine::Routine TitanCameraMoves::Shot(engine::Handle<TitanController> titan, engine::Vec3 position,
                                       engine::Curve curve) {
    CameraController* camera = CameraController::Instance();
    if (!titan || !camera)
        co_return;
    // Stops the sway first, so its animator does not play over the turn.
    camera->StopIdleShake();
    co_await engine::NextFrame();
    // The Titan is tested here as well because it may have gone during the frame's wait, and the
    // full check comes only after this line.
    engine::Handle<engine::SceneObject> body(titan ? titan->BodyTransform() : nullptr);
    camera = CameraController::Instance();
    if (!titan || !camera)
        co_return;
    const engine::Quat look = engine::math::LookRotation(position - camera->InitialCameraRootPosition());
    titan->StartRoutine(
        SceneObjectExtensions::RotateToAngle(body, look, 0.5f, curve, nullptr, TransformSpace::World));
    // The turn takes 0.5 s, which leaves about 0.75 s of holding the aim.
    co_await engine::WaitForSeconds(1.25);
    camera = CameraController::Instance();
    if (!titan || !camera)
        co_return;
    // The routine ends as this turn starts, so its end does not mean the rig is back.
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(body, camera->InitialCameraRootRotation(), 0.5f,
                                                             curve, nullptr, TransformSpace::World));
}

}  // namespace game
