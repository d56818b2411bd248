/*
 * Takes a cannon from the moment it is picked up to its impacts as a missile. Being taken shows
 * the fuse and opens CannonShootingBehaviour, which later hands over to the throw. Contacts enter
 * through OnContact, which filters them before the base class, and ProcessCollisionActive turns
 * one into a sound and an area hit at the same centre.
 */
#include "world/explosives/Cannon.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/TimedEffect.h"
#include "world/explosives/CannonBall.h"
#include "world/explosives/CannonShootingBehaviour.h"

namespace game {

void Cannon::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_damage", _damage);
    f.Field("_cannonballCount", _cannonballCount);
    f.Field("_forceCoeff", _forceCoeff);
    f.Field("_bombFuse", _bombFuse);
    f.Field("_grenadeExplosion", _grenadeExplosion);
    f.Field("_cannonBallTemplate", _cannonBallTemplate);
    f.Field("_cannonballSpawnTransform", _cannonballSpawnTransform);
}

void Cannon::OnCreate() {
    // A sleeping body is left out of the simulation until something wakes it, so the cannon rests
    // where it was put.
    if (engine::Rigidbody* body = Rigidbody())
        body->Sleep();
    _cannonAnimator.Reset(GetComponent<engine::anim::Animator>());
}

void Cannon::OnTakenHandler() {
    InteractableObject::OnTakenHandler();
    TimedEffect::Show(_bombFuse.Get());
    // Shooting is constructed as unavailable, so this is the step that lets the cannon fire.
    if (auto* shooting = GetComponent<CannonShootingBehaviour>())
        shooting->SetIsActionAvailable(true);
}

void Cannon::HideBombFuse() {
    TimedEffect::Stop(_bombFuse.Get());
}

// A ball from another cannon has a different FiredBy and goes on to the base class like any other
// contact.
void Cannon::OnContact(const engine::Contact& contact) {
    // A ball leaving the muzzle touches the cannon first; that is no impact of either.
    if (const CannonBall* ball =
            contact.object ? contact.object->GetComponentInParent<CannonBall>() : nullptr;
        ball && ball->FiredBy() == this)
        return;
    InteractableObject::OnContact(contact);
}

void Cannon::ProcessCollisionActive(const engine::Contact& contact) {
    const ExplosionDamageInfo info = ContactExplosion(contact);
    engine::Audio::PlayAt("explosion", info.CenterPos);
    TitanLink::ApplyExplosionDamage(info);
    // More angular drag makes the cannon's spin die down sooner after an impact; later contacts
    // just set the same value again.
    if (engine::Rigidbody* body = Rigidbody())
        body->SetAngularDrag(0.9f);
}

}  // namespace game
