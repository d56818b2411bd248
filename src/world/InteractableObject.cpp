#include "world/InteractableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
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

void InteractableObject::StartUp() {
    if (engine::Rigidbody* body = Rigidbody())
        body->SetKinematic(true);
}

bool InteractableObject::TryGet() {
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
    info.Direction = engine::math::SafeNormalize(Object()->Position() - from);
    info.Force = 10000;
    info.Radius = 1;
    info.ForceCoeff = 1;
    info.ContactPoint = from;
    target->ApplyCollision(info);
}

void InteractableObject::OnTriggerContact(engine::Collider& other) {
    auto* source = GetComponent<IDamageSource>();
    if (!source || !other.Object())
        return;
    auto* target = other.Object()->GetComponentInParent<ICollisionTarget>();
    if (!CheckCollisionAvailability(target))
        return;
    ProcessTriggerCollision(other, *source, target);
}

void InteractableObject::OnContact(const engine::Contact& contact) {
    if (!Object() || !WorldLayers::ContactsCount(*Object()))
        return;
    const double now = engine::Time::RealtimeSinceStartup();
    if (!(now - _lastCollisionTime > CONTACT_DEBOUNCE))
        return;
    ProcessCollisionActive(contact);
    _lastCollisionTime = now;
}

}  // namespace game
