/*
 * Finds the stone on its own object at creation and forwards throws to it, doing nothing once that
 * stone is gone.
 */
#include "world/stones/StoneThrowingBehaviour.h"

#include "engine/core/SceneObject.h"

namespace game {

void StoneThrowingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<BaseStone>());
}

void StoneThrowingBehaviour::Throw(const engine::Vec3& directionVector) {
    if (BaseStone* stone = _parent.Get())
        stone->ReleaseThrown(directionVector);
}

}  // namespace game
