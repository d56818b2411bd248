/*
 * Plays the swing of a held object at a point as timed steps, with the moves running as routines
 * on the Titan controller. HitWithObject starts the camera move alongside, waits for Swing and
 * then calls onHit. Swing turns the body, brings the hands and object down on the point, reports
 * the hit to the object's IHitSource and starts the return moves. The Titan or the object can
 * disappear during a wait, so Swing holds them by handle and checks again before going on.
 */
#include "titan/TitanHitWithObjectBehaviour.h"

#include "engine/core/SceneObject.h"
#include "titan/TitanCameraMoves.h"
#include "titan/TitanController.h"
#include "world/InteractableObject.h"
#include "world/SceneObjectExtensions.h"

namespace game {

void TitanHitWithObjectBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_titanController", _titanController);
    f.Field("_hitCurve", _hitCurve);
    f.Field("_cameraCurve", _cameraCurve);
}

engine::Routine TitanHitWithObjectBehaviour::HitWithObject(engine::Handle<InteractableObject> obj,
                                                           engine::Handle<IDestroyable> destroyable,
                                                           engine::Vec3 position,
                                                           std::function<void()> onHit) {
    engine::Handle<TitanController> titan = _titanController;
    if (!titan)
        co_return;
    titan->StartRoutine(TitanCameraMoves::HitOrThrow(titan, position, _cameraCurve, false));
    co_await Swing(obj, destroyable, position);
    // Swing does not wait for its return moves, so this runs as they begin. It also runs when
    // Swing gave up early.
    if (onHit)
        onHit();
}

engine::Routine TitanHitWithObjectBehaviour::Swing(engine::Handle<InteractableObject> obj,
                                                   engine::Handle<IDestroyable> destroyable,
                                                   engine::Vec3 position) {
    engine::Handle<TitanController> titan = _titanController;
    if (!titan || !obj || !titan->GetTitanHands() || !titan->BodyTransform())
        co_return;
    // The target may replace the point with its own. The swing and the hit use the replacement,
    // while the camera move was already started with the point passed in.
    if (IDestroyable* target = destroyable.Get())
        position = target->GetHitPosition(position);
    titan->StartAnimation(TriggerAction::HitTree, obj.Get());
    engine::Handle<engine::SceneObject> body(titan->BodyTransform());
    engine::Handle<engine::SceneObject> rig(titan->GetTitanHands()->Object());
    engine::Handle<engine::SceneObject> root(rig->Parent());
    const engine::Quat look =
        engine::math::LookRotation(engine::math::SafeNormalize(position - body->Position()));
    // The hit falls 0.1 + 0.3 + 0.5 = 0.9 s after the animation starts. The body's 0.4 s turn
    // begins at 0.1 s, so its last 0.1 s overlaps the hand swing that begins at 0.4 s.
    co_await engine::WaitForSeconds(0.1);
    if (!titan || !body)
        co_return;
    titan->StartRoutine(
        SceneObjectExtensions::RotateToAngle(body, look, 0.4f, {}, nullptr, TransformSpace::World));
    co_await engine::WaitForSeconds(0.3);
    if (!titan || !obj || !rig)
        co_return;

    engine::SceneObject* attach = titan->GetTitanHands()->GetTakeObjectTransformByType(obj->ClassName());
    if (!attach)
        attach = rig.Get();
    const engine::Vec3 s = attach->Position();
    const engine::Vec3 d = engine::math::SafeNormalize(position - s);
    const float distance = glm::length(position - s);
    obj->Object()->SetParent(attach, false);
    obj->Object()->SetLocalPosition(engine::Vec3(0));
    // Kept before the move so that the root can return to exactly this place afterwards.
    const engine::Vec3 rootLocal = root ? root->LocalPosition() : engine::Vec3(0);
    // The root stops 10 short of the point, measured from the attach position: at a distance of 30
    // it goes 20 along the line.
    if (root)
        titan->StartRoutine(SceneObjectExtensions::MoveToPoint(root, s + d * (distance - 10), 0.5f, _hitCurve,
                                                               nullptr, TransformSpace::World));
    const engine::Vec3 aim = engine::math::FromEuler({-10, 0, 0}) * d;
    // The rotation from the attach point's up axis to the aim is applied on top of the rig's world
    // rotation, so turning the rig swings the attached object with it.
    const engine::Quat turn = engine::math::FromToRotation(attach->Up(), aim) * rig->Rotation();
    titan->StartRoutine(
        SceneObjectExtensions::RotateToAngle(rig, turn, 0.5f, _hitCurve, nullptr, TransformSpace::World));
    co_await engine::WaitForSeconds(0.5);
    if (!titan)
        co_return;

    // Held as a handle because HitFinished comes only after the return turn, when the object may
    // already be gone.
    engine::Handle<IHitSource> hitSource(obj ? obj->GetComponent<IHitSource>() : nullptr);
    if (IHitSource* source = hitSource.Get())
        source->Hit(obj.Get(), destroyable.Get(), position);
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(body, engine::math::Identity(), 0.5f, _hitCurve,
                                                             nullptr, TransformSpace::Local));
    if (root)
        titan->StartRoutine(SceneObjectExtensions::MoveToPoint(root, rootLocal, 0.5f, _hitCurve, nullptr,
                                                               TransformSpace::Local));
    titan->StartRoutine(SceneObjectExtensions::RotateToAngle(
        rig, engine::math::Identity(), 0.5f, {},
        [hitSource] {
            if (IHitSource* source = hitSource.Get())
                source->HitFinished();
        },
        TransformSpace::World));  // as the hand strike: levelled in the world
}

}  // namespace game
