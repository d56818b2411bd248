#pragma once
// The level's buildings: their hit points by location, which are still standing, and the answers the
// humans need (where to come out, where the armory, the spear-reload point and free tower places are).

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "vocabulary/GameInterfaces.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class ArmoryBuilding;
class TowerBuilding;

class BuildingsController : public SerializedSceneSingleton<BuildingsController> {
    TITAN_CLASS(BuildingsController)
public:
    // Hit points added per location when a building type has no step of its own.
    static constexpr float DEFAULT_HEALTH_STEP = 10;

    void Fields(engine::FieldVisitor& f) override;

    float GetBuildingHealth(game::BuildingType type, float baseHealth) const;
    void DestroyBuilding(IBuilding* building);
    int GetBuildingsDestroyedCount() const;
    ArmoryBuilding* GetArmoryBuilding() const;
    // The first spear-reload point (any IBuilding of that type), or null.
    IBuilding* GetSpearReloadBuilding() const;
    std::vector<TowerBuilding*> GetTowerBuildings() const;
    TowerBuilding* GetAvailableTower() const;
    std::vector<engine::SceneObject*> GetAvailableHumanSpawnPoints() const;

    int StartBuildingsCount() const { return _startBuildingsCount; }
    size_t BuildingsCount() const { return _buildingsList.size(); }
    // Collects the scene's buildings (done once at start; tests may call it again).
    void CollectBuildings();

protected:
    void OnStart() override { CollectBuildings(); }

private:
    engine::OrderedMap<game::BuildingType, float> _increaseHealthSteps;
    int _startBuildingsCount = 0;
    std::vector<engine::Handle<IBuilding>> _buildingsList;
};

}  // namespace game
