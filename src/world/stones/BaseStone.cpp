/*
 * Drives a stone's cycle between taken, flying and resting. Taking it sets it active on the
 * Interactable layer, and a processed collision starts a routine that waits for it to slow down,
 * then parks it on Static with a kinematic body. Impacts above the speed threshold also raise dust
 * and send an area hit. Derived stones reuse these steps through the protected helpers.
 */
#include "world/stones/BaseStone.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vocabulary/TitanLink.h"
#include "world/TimedEffect.h"
#include "world/WorldLayers.h"
#include "world/stones/StoneThrowingBehaviour.h"

namespace game {

namespace {
constexpr double DUST_LIFETIME = 2.0;
}

void BaseStone::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_dustComplesTemplate", _dustComplesTemplate);
    f.Field("_damage", _damage);
    f.Field("_forceCoeff", _forceCoeff);
}

void BaseStone::OnTakenHandler() {
    if (auto* throwing = GetComponent<StoneThrowingBehaviour>())
        throwing->SetIsActionAvailable(true);
    _isActive = true;
    WorldLayers::SetLayer(*Object(), WorldLayers::Interactable);
}

bool BaseStone::CheckCollisionAvailability(ICollisionTarget* target) {
    // The comparison is strict, so a stone moving at exactly 10 hurts no one.
    return InteractableObject::CheckCollisionAvailability(target) && Speed() > MIN_HURTING_SPEED;
}

void BaseStone::ProcessTriggerCollision(engine::Collider& other, IDamageSource& damageSource,
                                        ICollisionTarget* target) {
    InteractableObject::ProcessTriggerCollision(other, damageSource, target);
    // The cast gives null for a null target as well as for one without IStoneRecoil, so both are
    // passed over.
    if (auto* recoil = dynamic_cast<IStoneRecoil*>(target))
        recoil->AddOppositeForceFromHuman(Rigidbody());
}

void BaseStone::MakeDust() {
    if (engine::SceneObject* dust =
            TimedEffect::Play(_dustComplesTemplate, Object()->Position(), DUST_LIFETIME))
        _dustComplex.Reset(dust);
}

void BaseStone::AreaHit(const engine::Contact& contact, float soundVolume) {
    // One info serves both calls, so the sound plays at the centre of the damage.
    const ExplosionDamageInfo info = ContactExplosion(contact);
    engine::Audio::PlayAt("impact_stone", info.CenterPos, soundVolume);
    TitanLink::ApplyExplosionDamage(info);
}

void BaseStone::StartRestCheck() {
    if (IsActiveAndEnabled()) {
        // Counts only the checks really started; an inactive or disabled stone starts none.
        ++_restChecks;
        StartRoutine(RestCheck());
    }
}

engine::Routine BaseStone::RestCheck() {
    // A stone already at 0.1 or below skips the wait and is parked at once.
    while (Speed() > REST_SPEED)
        co_await engine::NextFrame();
    WorldLayers::SetLayer(*Object(), WorldLayers::Static);
    if (engine::Rigidbody* body = Rigidbody())
        body->SetKinematic(true);
}

void BaseStone::ProcessCollisionActive(const engine::Contact& contact) {
    // Every processed landing ends at rest; only a hard one raises dust and hits the area.
    StartRestCheck();
    if (ImpactSpeed(contact) <= MIN_IMPACT_SPEED)
        return;
    MakeDust();
    AreaHit(contact);
    if (engine::Rigidbody* body = Rigidbody())
        body->SetAngularDrag(0.8f);
}

}  // namespace game
