/*
 * Enters the water, shark and island components in the class registry, each with the further names
 * it is registered under.
 */
#include "world/water/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/water/Island.h"
#include "world/water/Shark.h"
#include "world/water/SharksController.h"
#include "world/water/Water.h"

namespace game {

void RegisterWaterClasses(engine::ClassRegistry& registry) {
    registry.RegisterComponent<Water>({"Behaviour"});
    registry.RegisterComponent<Shark>({InteractableObject::kClassName, IDamageSource::kClassName});
    registry.RegisterComponent<SharkThrowingBehaviour>({"Behaviour", IThrowable::kClassName});
    registry.RegisterComponent<SharksController>({"Behaviour"});
    // The island is registered as an IDestroyable too, while the hit source is the separate
    // IslandHittingBehaviour below.
    registry.RegisterComponent<Island>({InteractableObject::kClassName, IDestroyable::kClassName});
    registry.RegisterComponent<IslandHittingBehaviour>({"Behaviour", IHitSource::kClassName});
    registry.RegisterComponent<IslandController>({"Behaviour"});
}

}  // namespace game
