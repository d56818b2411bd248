/*
 * Makes a thrown human die from its own landing: the damage goes to the human carrying the bullet,
 * not to what it struck. A contact qualifies only if the target is not that human, the base check
 * agrees and the parent body moves fast enough. One landing is handled per enabling of the
 * component.
 */
#include "humans/HumanBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "humans/Human.h"

namespace game {

void HumanBullet::Fields(engine::FieldVisitor& f) {
    InteractableObject::Fields(f);
    f.Field("_damage", _damage);
}

void HumanBullet::OnEnable() {
    // Each take arms the bullet again: one landing per throw.
    _landed = false;
}

float HumanBullet::Speed() const {
    const engine::Rigidbody* body =
        Object() ? Object()->GetComponentInParent<engine::Rigidbody>(true) : nullptr;
    return body ? body->Speed() : 0;
}

bool HumanBullet::CheckCollisionAvailability(ICollisionTarget* target) {
    Human* owner = Object() ? Object()->GetComponentInParent<Human>(true) : nullptr;
    // A human's own trigger is no target of its bullet.
    if (owner && target == static_cast<ICollisionTarget*>(owner))
        return false;
    return InteractableObject::CheckCollisionAvailability(target) && Speed() > MIN_HURTING_SPEED;
}

void HumanBullet::ProcessCollisionActive(const engine::Contact& contact) {
    if (_landed)
        return;
    Human* owner = Object() ? Object()->GetComponentInParent<Human>(true) : nullptr;
    if (!owner)
        return;
    // Set before the damage, so a contact arriving while it is applied finds the landing already
    // used.
    _landed = true;
    owner->ApplyDamage(owner->BaseHp());
    owner->SetIsIgnoreCollisions(true);
}

}  // namespace game
