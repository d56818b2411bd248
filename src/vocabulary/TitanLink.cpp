/*
 * Forwards the world's requests to one process-wide link, testing for null on each call so that
 * callers need no test of their own. Without a link, requests that return nothing are dropped and
 * the others answer with a fixed fallback.
 */
#include "vocabulary/TitanLink.h"

namespace game {

namespace {
// Borrowed and never deleted here, so the installed object must stay alive until another pointer,
// or null, replaces it.
ITitanLink* s_link = nullptr;
}

void TitanLink::Install(ITitanLink* link) {
    s_link = link;
}

ITitanLink* TitanLink::Installed() {
    return s_link;
}

DamageInfo TitanLink::GetTitanActionDamage(float baseDamage) {
    // The fallback record is all zero rather than the unmodified roll: without a link a base
    // damage of 20 yields Damage 0.
    return s_link ? s_link->GetTitanActionDamage(baseDamage) : DamageInfo{};
}

void TitanLink::ApplyDamageToTitan(float damage) {
    if (s_link)
        s_link->ApplyDamageToTitan(damage);
}

void TitanLink::ApplyExplosionDamage(const ExplosionDamageInfo& info) {
    if (s_link)
        s_link->ApplyExplosionDamage(info);
}

engine::SceneObject* TitanLink::SpearTarget() {
    return s_link ? s_link->SpearTarget() : nullptr;
}

void TitanLink::InduceStressToCamera(const engine::Vec3& maximumAngularShake) {
    if (s_link)
        s_link->InduceStressToCamera(maximumAngularShake);
}

InteractableObject* TitanLink::TakenObject() {
    return s_link ? s_link->TakenObject() : nullptr;
}

void TitanLink::ClearTakenObject() {
    if (s_link)
        s_link->ClearTakenObject();
}

void TitanLink::StartAnimation(TriggerAction action, InteractableObject* object) {
    if (s_link)
        s_link->StartAnimation(action, object);
}

float TitanLink::AnimationDelay(TriggerAction action, InteractableObject* object) {
    return s_link ? s_link->AnimationDelay(action, object) : 0.5f;
}

}  // namespace game
