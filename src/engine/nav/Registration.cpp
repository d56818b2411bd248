/*
 * Registers the navigation components with the class registry, each naming "Behaviour" in its
 * list; a further component of this module needs a line here.
 */
#include "engine/nav/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavClasses(ClassRegistry& registry) {
    registry.RegisterComponent<NavMeshAgent>({"Behaviour"});
    registry.RegisterComponent<NavMeshObstacle>({"Behaviour"});
    registry.RegisterComponent<NavMeshSurface>({"Behaviour"});
}

}  // namespace engine
