#include "world/stones/StoneThrowingBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void StoneThrowingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<BaseStone>());
}

void StoneThrowingBehaviour::Throw(const engine::Vec3& directionVector) {
    BaseStone* stone = _parent.Get();
    engine::Rigidbody* body = stone ? stone->Rigidbody() : nullptr;
    if (!body)
        return;
    body->SetKinematic(false);
    body->AddForce(directionVector * THROW_FORCE, engine::ForceMode::Acceleration);
    body->AddTorque(engine::math::kUp * -THROW_FORCE, engine::ForceMode::Acceleration);
}

}  // namespace game
