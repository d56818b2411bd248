#pragma once
// A ragdoll's colliders: the solid ones are kept (and switched off) for when the body goes limp, the
// trigger is the one through which the body is hit.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
}

namespace game {

class RagdollComponent : public engine::Behaviour {
    TITAN_CLASS(RagdollComponent)
public:
    void Fields(engine::FieldVisitor& f) override;
    const std::vector<engine::Handle<engine::Collider>>& Colliders() const { return _colliders; }
    engine::Collider* TriggerCollider() const { return _triggerCollider.Get(); }

protected:
    void OnStart() override;

private:
    std::vector<engine::Handle<engine::Collider>> _colliders;
    engine::Handle<engine::Collider> _triggerCollider;
};

}  // namespace game
