/*
 * Runs a barrel from being taken to its explosion. Taking it makes its throwing behaviour
 * available; a processed contact then swaps mesh and fuse for fire, sends the area damage, stills
 * the body and schedules removal. The _exploded flag lets that sequence run once.
 */
#include "world/explosives/TNT.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/TimedEffect.h"

namespace game {

void TNT::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_bombFuse", _bombFuse);
    f.Field("_explosionFire", _explosionFire);
    f.Field("_bombMesh", _bombMesh);
    f.Field("_damage", _damage);
    f.Field("_forceCoeff", _forceCoeff);
}

void TNT::OnTakenHandler() {
    InteractableObject::OnTakenHandler();
    if (auto* throwing = GetComponent<TNTThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
}

void TNT::ShowBombFuse() {
    TimedEffect::Show(_bombFuse.Get());
}

void TNT::ProcessCollisionActive(const engine::Contact& contact) {
    if (_exploded)
        return;
    // Set before the effects and damage, so a contact processed during them or before the removal
    // returns at the check above.
    _exploded = true;
    if (engine::SceneObject* mesh = _bombMesh.Get())
        mesh->SetActive(false);
    TimedEffect::Stop(_bombFuse.Get());
    TimedEffect::Show(_explosionFire.Get());
    const ExplosionDamageInfo info = ContactExplosion(contact);
    engine::Audio::PlayAt("explosion", info.CenterPos);
    TitanLink::ApplyExplosionDamage(info);
    if (engine::Rigidbody* body = Rigidbody()) {
        // The object outlives the blast by REMOVE_DELAY, so its body is put to sleep and kept from
        // rotating meanwhile.
        body->Sleep();
        body->SetFreezeRotation(true);
    }
    engine::Destroy(Object(), REMOVE_DELAY);
}

}  // namespace game
