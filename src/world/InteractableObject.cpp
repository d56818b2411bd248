/*
 * Gives takeable objects their shared physics life: held kinematic from start and again on each
 * take, then handed to the solver by ReleaseThrown. Solid contacts pass a layer check and a time
 * debounce before reaching the kind's ProcessCollisionActive, while trigger contacts go straight
 * to a damage record for the other object's collision target. The ExplosionRecord overloads build
 * the area hits that kinds make from their impacts.
 */
#include "world/InteractableObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/WorldLayers.h"

namespace game {

void InteractableObject::Fields(engine::FieldVisitor& f) {
    f.Field("_mass", _mass);
    f.Field("_maximumAngularShake", _maximumAngularShake);
    f.Field("_groundBreakProjectorHeight", _groundBreakProjectorHeight);
    f.Field("_explosionRadius", _explosionRadius);
}

engine::Rigidbody* InteractableObject::Rigidbody() const {
    return GetComponent<engine::Rigidbody>();
}

float InteractableObject::Speed() const {
    const engine::Rigidbody* body = Rigidbody();
    return body ? body->Speed() : 0;
}

float InteractableObject::ImpactSpeed(const engine::Contact& contact) const {
    const engine::Rigidbody* body = Rigidbody();
    // Without a body, or with a mass that can't be divided by, the current speed is the best
    // estimate.
    if (!body || body->Mass() <= 0)
        return Speed();
    // Impulse over mass is the velocity change the solver made, so subtracting it recovers the
    // velocity before the hit. With mass 5, velocity 2 upwards and an upward impulse of 50, that
    // is 2 - 10 = -8, a speed of 8 rather than 2.
    const engine::Vec3 before = body->Velocity() - contact.impulse / body->Mass();
    return std::max(glm::length(before), Speed());
}

ExplosionDamageInfo InteractableObject::ExplosionRecord(const engine::Vec3& center,
                                                        const engine::Vec3& direction, float damage,
                                                        float forceCoeff) const {
    ExplosionDamageInfo info;
    info.CenterPos = center;
    info.Radius = _explosionRadius;
    info.BaseDamage = damage;
    // With the default mass of 5 and a coefficient of 10 the force is 50.
    info.Force = _mass * forceCoeff;
    info.Direction = direction;
    info.GroundBreakParam = _groundBreakProjectorHeight;
    return info;
}

ExplosionDamageInfo InteractableObject::ExplosionRecord(const engine::Contact& contact, float damage,
                                                        float forceCoeff) const {
    // A contact may carry no points; the object's own position then serves as the centre.
    const engine::Vec3 center = contact.points.empty() ? Object()->Position() : contact.points.front().point;
    const engine::Vec3 other = contact.object ? contact.object->Position() : center;
    // The direction is not normalised, so its length is the distance between the two positions.
    // Without another object it runs from the centre to this object, and is zero if the points
    // were empty too.
    return ExplosionRecord(center, Object()->Position() - other, damage, forceCoeff);
}

void InteractableObject::ReleaseThrown(const engine::Vec3& direction) {
    engine::Rigidbody* body = Rigidbody();
    if (!body)
        return;
    // Must come before the pushes, since forces do not move a kinematic body.
    body->SetKinematic(false);
    // Acceleration mode ignores mass, so heavy and light kinds leave the hand alike for the same
    // direction. The direction's length scales the push.
    body->AddForce(direction * THROW_FORCE, engine::ForceMode::Acceleration);
    body->AddTorque(engine::math::kUp * -THROW_FORCE, engine::ForceMode::Acceleration);
}

void InteractableObject::OnLateUpdate() {
    // The comparison is strict: an object at exactly -10 stays.
    if (RemovedBelowKillHeight() && Object() && Object()->Position().y < DESTROY_THRESHOLD)
        engine::Destroy(Object());
}

void InteractableObject::StartUp() {
    if (engine::Rigidbody* body = Rigidbody())
        body->SetKinematic(true);
}

bool InteractableObject::TryGet() {
    // Stops the solver from moving the object while it is held, also when it was loose before the
    // take.
    if (engine::Rigidbody* body = Rigidbody())
        body->SetKinematic(true);
    return true;
}

void InteractableObject::OnTakenHandler() {
    if (Object())
        WorldLayers::SetLayer(*Object(), WorldLayers::Interactable);
}

bool InteractableObject::CheckCollisionAvailability(ICollisionTarget* target) {
    return target && !target->IsIgnoreCollisions();
}

void InteractableObject::ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                                 ICollisionTarget* target) {
    if (!target || !other.Object() || !Object())
        return;
    const engine::Vec3 from = other.Object()->Position();
    CollisionInfo info;
    // The upgrade and critical multipliers apply; no crit effect is shown on this path.
    info.Damage = TitanLink::GetTitanActionDamage(damageSource.BaseDamage()).Damage;
    // Points from the other object towards this one, the same sense as the direction of a physics
    // contact's record.
    info.Direction = engine::math::SafeNormalize(Object()->Position() - from);
    info.Force = 10000;
    info.Radius = 1;
    info.ForceCoeff = 1;
    // A trigger overlap brings no contact point here, so the struck object's position stands for
    // it.
    info.ContactPoint = from;
    target->ApplyCollision(info);
}

void InteractableObject::OnTriggerContact(engine::Collider& other) {
    auto* source = GetComponent<IDamageSource>();
    if (!source || !other.Object())
        return;
    // Searched upwards from the struck collider's object, so a hit on a child part reaches the
    // target component on its parent.
    auto* target = other.Object()->GetComponentInParent<ICollisionTarget>();
    if (!CheckCollisionAvailability(target))
        return;
    ProcessTriggerCollision(other, *source, target);
}

void InteractableObject::OnContact(const engine::Contact& contact) {
    if (!Object() || !WorldLayers::ContactsCount(*Object()))
        return;
    const double now = engine::Time::RealtimeSinceStartup();
    // A dropped contact does not move the stamp, so steady touching still gets through about every
    // 0.2 s. With a stamp of 5.0, contacts at 5.1 are dropped and one at 5.3 is processed.
    if (!(now - _lastCollisionTime > CONTACT_DEBOUNCE))
        return;
    ProcessCollisionActive(contact);
    // Stamped after the reaction, so LastCollisionTime() read inside it still gives the previous
    // processed contact.
    _lastCollisionTime = now;
}

}  // namespace game
