/*
 * Enters the building interface, the building kinds, their destroying behaviours and the
 * controller in the class registry, each component with the names of its bases.
 */
#include "world/buildings/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "world/buildings/ArmoryBuilding.h"
#include "world/buildings/BuildingDestroyingBehaviours.h"
#include "world/buildings/BuildingKinds.h"
#include "world/buildings/BuildingsController.h"
#include "world/buildings/TowerBuilding.h"

namespace game {

void RegisterBuildingsClasses(engine::ClassRegistry& registry) {
    registry.Abstract(IBuilding::kClassName, engine::ClassKind::Interface);
    // The concrete kinds below name BaseBuilding alone, so these three bases are spelled out only
    // here.
    const auto building = {InteractableObjectDamageble::kClassName, IBuilding::kClassName,
                           IDestroyable::kClassName};
    registry.RegisterComponent<BaseBuilding>(building);
    registry.RegisterComponent<TowerBuilding>({BaseBuilding::kClassName});
    registry.RegisterComponent<TentBuilding>({BaseBuilding::kClassName});
    registry.RegisterComponent<ArmoryBuilding>({BaseBuilding::kClassName});
    registry.RegisterComponent<MountainBuilding>({BaseBuilding::kClassName});
    registry.RegisterComponent<TowerBuildingDestroyingBehaviour>({"Behaviour"});
    // Tents and armories share a C++ base that has no TITAN_CLASS and is not registered, so both
    // name Behaviour directly.
    registry.RegisterComponent<TentBuildingDestroyingBehaviour>({"Behaviour"});
    registry.RegisterComponent<ArmoryBuildingDestroyingBehaviour>({"Behaviour"});
    registry.RegisterComponent<BuildingsController>({"Behaviour"});
}

}  // namespace game
