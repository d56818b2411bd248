/*
 * Launches a ball and blows it up once. SetFiredBy has to come before Shoot, because OnContact
 * uses the stored cannon to filter contacts before the base class sees them.
 * ProcessCollisionActive then makes the dust, the sound and the area hit at one centre and
 * destroys the object.
 */
#include "world/explosives/CannonBall.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/TimedEffect.h"
#include "world/WorldLayers.h"
#include "world/explosives/Cannon.h"

namespace game {

void CannonBall::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_dustComplesTemplate", _dustComplesTemplate);
    f.Field("_damage", _damage);
    f.Field("_forceCoeff", _forceCoeff);
}

void CannonBall::SetFiredBy(Cannon* cannon) {
    _firedBy.Reset(cannon);
}

const Cannon* CannonBall::FiredBy() const {
    return _firedBy.Peek();
}

void CannonBall::Shoot(const engine::Vec3& force) {
    if (engine::Rigidbody* body = Rigidbody()) {
        // A kinematic body does not respond to forces, so this has to come before AddForce. The
        // acceleration mode leaves mass out: a vector of length 0.5 gives 3000 whatever the ball
        // weighs.
        body->SetKinematic(false);
        body->AddForce(force * SHOT_FORCE, engine::ForceMode::Acceleration);
    }
    WorldLayers::SetLayer(*Object(), WorldLayers::Interactable);
}

// With no cannon set, or once it is gone, the filter does not apply and every contact goes to the
// base class.
void CannonBall::OnContact(const engine::Contact& contact) {
    // Leaving the muzzle it may graze its own cannon; that neither explodes it nor spends its debounce.
    if (const Cannon* cannon = _firedBy.Peek();
        cannon && contact.object && contact.object->GetComponentInParent<Cannon>() == cannon)
        return;
    InteractableObject::OnContact(contact);
}

void CannonBall::ProcessCollisionActive(const engine::Contact& contact) {
    // More contacts may arrive before the object is removed. The flag is set ahead of the damage
    // call, so a contact caused by the blast itself stops here too.
    if (_exploded)
        return;
    _exploded = true;
    const ExplosionDamageInfo info = ContactExplosion(contact);
    // The dust has a lifetime of its own and outlasts the ball, which is destroyed below.
    if (engine::SceneObject* dust = TimedEffect::Play(_dustComplesTemplate, info.CenterPos, DUST_LIFETIME))
        _dustComplex.Reset(dust);
    engine::Audio::PlayAt("explosion", info.CenterPos);
    TitanLink::ApplyExplosionDamage(info);
    engine::Destroy(Object());
}

}  // namespace game
