#include "world/water/Water.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/TimedEffect.h"

namespace game {

void Water::Fields(engine::FieldVisitor& f) {
    f.Field("_splashTemplate", _splashTemplate);
    f.Field("_sinkDrag", _sinkDrag);
}

float Water::SurfaceHeight() const {
    return Object()->Position().y;
}

void Water::OnTriggerContact(engine::Collider& other) {
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body || body->IsKinematic() || !other.Object() || !IsActiveAndEnabled())
        return;
    StartRoutine(CheckFallenIn(engine::Handle<engine::Rigidbody>(body)));
}

engine::Routine Water::CheckFallenIn(engine::Handle<engine::Rigidbody> handle) {
    // A hard landing on the shore dips a body below the surface for a step or two before the ground
    // pushes it out; only one still under after a moment has fallen in.
    co_await engine::WaitForSeconds(SETTLE_SECONDS);
    engine::Rigidbody* body = handle.Get();
    if (!body || body->IsKinematic() || !body->Object())
        co_return;
    engine::Vec3 at = body->Object()->Position();
    // A body of several colliders (a ragdoll) splashes once: the first of them already slowed it.
    if (at.y >= SurfaceHeight() || body->Drag() >= _sinkDrag)
        co_return;
    body->SetDrag(_sinkDrag);
    at.y = SurfaceHeight();
    TimedEffect::Play(_splashTemplate, at, SPLASH_LIFETIME);
    engine::Audio::PlayAt("splash", at);
    ++_splashes;
}

}  // namespace game
