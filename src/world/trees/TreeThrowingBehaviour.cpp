/*
 * Lets go of a held trunk: the layer and the nav obstacle are set first, then the tree itself is
 * released in the given direction.
 */
#include "world/trees/TreeThrowingBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "world/WorldLayers.h"
#include "world/trees/Tree.h"

namespace game {

void TreeThrowingBehaviour::Fields(engine::FieldVisitor& f) {
    f.Field("_kernelObstacle", _kernelObstacle);
}

void TreeThrowingBehaviour::OnCreate() {
    _parent.Reset(GetComponent<Tree>());
}

void TreeThrowingBehaviour::OnStart() {
    if (const Tree* tree = _parent.Get())
        _health = tree->Health();
}

void TreeThrowingBehaviour::Throw(const engine::Vec3& directionVector) {
    Tree* tree = _parent.Get();
    if (!tree)
        return;
    // Ends the IgnoreRaycast layer that Tree::TryGet put on the tree for the take.
    WorldLayers::SetLayer(*tree->Object(), WorldLayers::Interactable);
    // The obstacle is optional; without one the trunk is thrown all the same.
    if (engine::NavMeshObstacle* obstacle = _kernelObstacle.Get())
        obstacle->SetEnabled(true);
    tree->ReleaseThrown(directionVector);
}

}  // namespace game
