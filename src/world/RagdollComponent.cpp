/*
 * Sorts the colliders of the object and its children at start: solid ones are collected and
 * disabled, and a trigger is remembered and left as it is.
 */
#include "world/RagdollComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void RagdollComponent::Fields(engine::FieldVisitor& f) {
    f.Field("_colliders", _colliders);
    f.Field("_triggerCollider", _triggerCollider);
}

void RagdollComponent::OnStart() {
    for (engine::Collider* collider : Object()->GetComponentsInChildren<engine::Collider>(true)) {
        if (collider->IsTrigger()) {
            // With several triggers the last one visited is kept.
            _triggerCollider.Reset(collider);
        } else {
            // Appended without clearing, so entries bound through Fields stay in front.
            _colliders.emplace_back(collider);
            collider->SetEnabled(false);
        }
    }
}

}  // namespace game
