/*
 * Forwards the world's calls to the one installed ITitanLink. With none installed the damage calls
 * do nothing, and the queries return a default DamageInfo or null.
 */
#include "world/TitanLink.h"

namespace game {

namespace {
// Not owned: whoever installs a link must install null or another before destroying it.
ITitanLink* s_link = nullptr;
}

void TitanLink::Install(ITitanLink* link) {
    s_link = link;
}

ITitanLink* TitanLink::Installed() {
    return s_link;
}

DamageInfo TitanLink::GetTitanActionDamage(float baseDamage) {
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

}  // namespace game
