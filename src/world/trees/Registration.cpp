/*
 * Enters the tree components in the class registry, each with a list of further class or interface
 * names it is registered under.
 */
#include "world/trees/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/trees/Tree.h"
#include "world/trees/TreeHittingBehaviour.h"
#include "world/trees/TreeParts.h"
#include "world/trees/TreeThrowingBehaviour.h"
#include "world/trees/TreesController.h"

namespace game {

void RegisterTreesClasses(engine::ClassRegistry& registry) {
    // The direct base, DamagingObject, is not in the list; the tree is registered under
    // InteractableObject and IDamageSource.
    registry.RegisterComponent<Tree>({InteractableObject::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<Leaf>({"Behaviour"});
    registry.RegisterComponent<Crown>({"Behaviour"});
    registry.RegisterComponent<TreeKernel>({"Behaviour"});
    registry.RegisterComponent<TreeHittingBehaviour>({"Behaviour", IHitSource::kClassName});
    registry.RegisterComponent<TreeThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<TreesController>({"Behaviour"});
}

}  // namespace game
