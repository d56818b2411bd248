#include "world/buildings/BuildingKinds.h"

#include "engine/core/Engine.h"

namespace game {

engine::StaticEvent<> TentBuilding::OnTentDestroyed;
engine::StaticEvent<> MountainBuilding::OnMountainDestroyed;

void TentBuilding::ApplyFatalDamage() {
    SetIsActionAvailable(true);
    OnTentDestroyed.Raise();
    LeaveBuildingList();
    engine::Destroy(Object(), 1.0);
}

void MountainBuilding::StartUp() {
    BaseBuilding::StartUp();
    // For ever: a mountain takes no damage at all.
    SetIsActionAvailable(false);
}

}  // namespace game
