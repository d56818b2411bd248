#include "world/buildings/BuildingKinds.h"

#include "engine/core/Engine.h"

namespace game {

engine::Event<> TentBuilding::OnTentDestroyed;
engine::Event<> MountainBuilding::OnMountainDestroyed;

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
