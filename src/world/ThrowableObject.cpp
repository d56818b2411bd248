/*
 * Flies a projectile by coroutine: Throw starts Flight on this component, and Flight moves and
 * turns the object each frame until _targetTime has passed. The target's position is read once at
 * the start, so the path does not follow a target that moves later. Damage then goes to the Titan
 * through TitanLink, with no collision test, and the object is destroyed.
 */
#include "world/ThrowableObject.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "vocabulary/TitanLink.h"

namespace game {

void ThrowableObject::Fields(engine::FieldVisitor& f) {
    f.Field("_targetAngle", _targetAngle);
    f.Field("_targetTime", _targetTime);
}

void ThrowableObject::Throw(const EnemyShootInfo& shootInfo, float damage) {
    StartRoutine(Flight(shootInfo, damage));
}

engine::Routine ThrowableObject::Flight(EnemyShootInfo shootInfo, float damage) {
    using engine::math::Clamp01;
    engine::SceneObject& self = *Object();
    float time = 0;
    const engine::Vec3 start = self.Position();
    const engine::Vec3 startAngles = self.EulerAngles();
    // Without a spear target the projectile stays at its start for the whole flight time, and the
    // damage call is still made.
    engine::Vec3 target = start;
    if (engine::SceneObject* aim = TitanLink::SpearTarget())
        target = aim->Position();
    const engine::Vec3 groundTarget(target.x, 0, target.z);
    // Only the x angle changes. From 0 to the default 360 it makes one full turn, which blending
    // Euler angles keeps and blending quaternions would lose.
    const engine::Vec3 targetAngles(_targetAngle.x, startAngles.y, startAngles.z);
    while (time < _targetTime) {
        const float u = time / _targetTime;
        // Only x and z of this blend survive; the height is replaced below. From height 2 to 10, a
        // parabola value of 1.25 gives 2 + 8 * 1.25 = 12, above the target.
        engine::Vec3 p = engine::math::Lerp(start, groundTarget, Clamp01(shootInfo._moveCurve.Evaluate(u)));
        // The arc may leave [0, 1]: the height is interpolated without clamping.
        p.y = start.y + (target.y - start.y) * shootInfo._parabolaCurve.Evaluate(u);
        self.SetPosition(p);
        self.SetEulerAngles(
            engine::math::Lerp(startAngles, targetAngles, Clamp01(shootInfo._rotationCurve.Evaluate(u))));
        time += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    TitanLink::ApplyDamageToTitan(damage);
    engine::Destroy(&self);
}

}  // namespace game
