/*
 * Coroutines that carry an object's position or rotation to a target, one step per frame. Each
 * reads the start pose once, advances its own clock by the frame time and blends start and target
 * by the weight from Progress. The handle is tested again after each wait because the object may
 * be destroyed between frames; in that case the routine ends without calling the completion.
 */
#include "world/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// Turns elapsed time into a blend weight: 0.5 seconds of 2 gives u = 0.25, which is the weight
// itself when the curve is empty. The result is clamped, so a curve that overshoots 1 cannot carry
// the object past its target. The loops call this only while clock < duration, which keeps a zero
// duration out of the division.
float Progress(const engine::Curve& curve, float clock, float duration) {
    const float u = clock / duration;
    return engine::math::Clamp01(curve.Empty() ? u : curve.Evaluate(u));
}

void SetPosition(engine::SceneObject& o, const engine::Vec3& p, TransformSpace space) {
    if (space == TransformSpace::Local)
        o.SetLocalPosition(p);
    else
        o.SetPosition(p);
}

void SetRotation(engine::SceneObject& o, const engine::Quat& r, TransformSpace space) {
    if (space == TransformSpace::Local)
        o.SetLocalRotation(r);
    else
        o.SetRotation(r);
}

}  // namespace

// Parameters are taken by value because the coroutine outlives the call; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine SceneObjectExtensions::MoveToPoint(engine::Handle<engine::SceneObject> object,
                                                   engine::Vec3 target, float duration, engine::Curve curve,
                                                   std::function<void()> onComplete, TransformSpace space) {
    if (!object)
        co_return;
    // Read in the same space as the target, since blending a local start with a world target would
    // give a meaningless path.
    const engine::Vec3 start = space == TransformSpace::Local ? object->LocalPosition() : object->Position();
    float clock = 0;
    while (clock < duration) {
        if (!object)
            co_return;
        SetPosition(*object, engine::math::Lerp(start, target, Progress(curve, clock, duration)), space);
        clock += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    if (!object)
        co_return;
    // The loop ends before the weight reaches 1. With a duration of 1 and frames of 0.4 the linear
    // weights are 0, 0.4 and 0.8, and this write makes the last step.
    SetPosition(*object, target, space);
    if (onComplete)
        onComplete();
}

engine::Routine SceneObjectExtensions::RotateToAngle(engine::Handle<engine::SceneObject> object,
                                                     engine::Quat target, float duration, engine::Curve curve,
                                                     std::function<void()> onComplete, TransformSpace space) {
    if (!object)
        co_return;
    const engine::Quat start = space == TransformSpace::Local ? object->LocalRotation() : object->Rotation();
    // The turn's clock starts one frame in.
    float clock = engine::Time::DeltaTime();
    // With a duration of 1 and frames of 0.4 the weights are 0.4 and 0.8, so the turn ends one
    // frame sooner than a move of equal length.
    while (clock < duration) {
        if (!object)
            co_return;
        SetRotation(*object, engine::math::Nlerp(start, target, Progress(curve, clock, duration)), space);
        clock += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    if (!object)
        co_return;
    SetRotation(*object, target, space);
    if (onComplete)
        onComplete();
}

}  // namespace game
