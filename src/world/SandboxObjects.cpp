/*
 * Implements a crate that goes from taken to thrown to landed, and a target that is hit until it
 * is destroyed. For the crate, OnTakenHandler allows the action, Throw arms it and sets it moving,
 * and the first contact after that deals area damage through TitanLink. The target counts, pushes
 * and damages in ApplyCollision, and its fatal step marks it dead and schedules its removal.
 */
#include "world/SandboxObjects.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/WorldLayers.h"

namespace game {

void SandboxCrate::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_baseDamage", _baseDamage);
    f.Field("_throwSpeed", _throwSpeed);
    f.Field("_forceCoeff", _forceCoeff);
}

void SandboxCrate::OnTakenHandler() {
    InteractableObject::OnTakenHandler();
    _isActionAvailable = true;
}

void SandboxCrate::Throw(const engine::Vec3& directionVector) {
    // Arms the crate: ProcessCollisionActive ignores contacts until this is set.
    _isActive = true;
    // Still the Titan's until its camera is back: a tap meanwhile must not throw it again.
    _isActionAvailable = false;
    if (engine::Rigidbody* body = Rigidbody()) {
        body->SetKinematic(false);
        // The direction is not normalized here, so its length scales the speed: a unit vector
        // gives 25 with the default, a vector of length 2 gives 50.
        body->SetVelocity(directionVector * _throwSpeed);
    }
}

void SandboxCrate::ProcessCollisionActive(const engine::Contact& contact) {
    if (!_isActive)
        return;
    // Disarmed before the damage goes out, so one throw counts one landing however many contacts
    // follow.
    _isActive = false;
    ++_landings;
    ExplosionDamageInfo info;
    info.CenterPos = Object()->Position();
    info.Radius = _explosionRadius;
    info.BaseDamage = _baseDamage;
    // The push grows with the crate's mass: a mass of 2 with the default coefficient of 200 gives
    // a force of 400.
    info.Force = _mass * _forceCoeff;
    info.Direction = engine::math::kUp;
    info.GroundBreakParam = _groundBreakProjectorHeight;
    TitanLink::ApplyExplosionDamage(info);
    // At rest after its landing: later contacts are ignored until it is taken again.
    WorldLayers::SetLayer(*Object(), WorldLayers::Static);
}

void SandboxTarget::Fields(engine::FieldVisitor& f) {
    InteractableObjectDamageble::Fields(f);
}

void SandboxTarget::StartUp() {
    InteractableObjectDamageble::StartUp();
    Initialize(_baseHp);
}

engine::Vec3 SandboxTarget::GetHitPosition(const engine::Vec3& worldPosition) {
    const engine::Vec3 p = Object()->Position();
    // The hit point is the target's own position dropped to height 0; the argument is not used.
    return {p.x, 0, p.z};
}

void SandboxTarget::ApplyCollision(const CollisionInfo& info) {
    // The object outlives its fatal hit by a second, and hits in that time must not count or
    // damage again.
    if (_dead)
        return;
    ++_hits;
    // A hit without force only does damage and leaves the body's kinematic state as it was.
    if (engine::Rigidbody* body = Rigidbody(); body && info.Force > 0) {
        body->SetKinematic(false);
        body->AddExplosionForce(info.Force, info.ContactPoint, info.Radius + 2, 1, engine::ForceMode::Force);
    }
    ApplyDamage(info.Damage);
    engine::log::Info("SandboxTarget " + Object()->Name() + ": hit for " + std::to_string(info.Damage) +
                      ", " + std::to_string(RemainHp()) + " left");
}

void SandboxTarget::ApplyFatalDamage() {
    _dead = true;
    engine::log::Info("SandboxTarget " + Object()->Name() + " destroyed");
    engine::Destroy(Object(), 1.0);
}

}  // namespace game
