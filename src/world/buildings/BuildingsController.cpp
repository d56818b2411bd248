/*
 * Keeps a list of handles to the buildings found in the scene and answers the humans' questions by
 * scanning it. CollectBuildings fills the list and fixes the starting count, DestroyBuilding takes
 * entries out, and the destroyed count is the difference between the two. Where a query wants one
 * building and several fit, the first in list order wins.
 */
#include "world/buildings/BuildingsController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "flow/LevelController.h"
#include "world/buildings/ArmoryBuilding.h"
#include "world/buildings/BuildingKinds.h"
#include "world/buildings/TowerBuilding.h"

namespace game {

void BuildingsController::Fields(engine::FieldVisitor& f) {
    f.Field("_increaseHealthSteps", _increaseHealthSteps);
}

// Location 1 adds nothing, and so does a scene without a LevelController. With the default step of
// 10, a base of 100 at location 3 gives 10 * 2 + 100 = 120.
float BuildingsController::GetBuildingHealth(game::BuildingType type, float baseHealth) const {
    const float* step = _increaseHealthSteps.Find(type);
    const float perLocation = step ? *step : DEFAULT_HEALTH_STEP;
    int location = 1;
    if (const LevelController* level = LevelController::Instance())
        location = level->CurrentLocationId();
    return perLocation * static_cast<float>(location - 1) + baseHealth;
}

void BuildingsController::CollectBuildings() {
    // Clearing first keeps a repeated call from listing a building twice. Without an object or a
    // scene the list stays empty and the starting count becomes 0.
    _buildingsList.clear();
    if (Object() && Object()->GetScene()) {
        for (IBuilding* building : Object()->GetScene()->FindObjectsOfType<IBuilding>())
            _buildingsList.emplace_back(building);
    }
    _startBuildingsCount = static_cast<int>(_buildingsList.size());
}

// A building that is no longer listed changes nothing, so reporting the same one twice does not
// raise the destroyed count twice.
void BuildingsController::DestroyBuilding(IBuilding* building) {
    auto it = std::find_if(_buildingsList.begin(), _buildingsList.end(),
                           [&](const engine::Handle<IBuilding>& b) { return b.Peek() == building; });
    if (it != _buildingsList.end())
        _buildingsList.erase(it);
}

int BuildingsController::GetBuildingsDestroyedCount() const {
    return _startBuildingsCount - static_cast<int>(_buildingsList.size());
}

ArmoryBuilding* BuildingsController::GetArmoryBuilding() const {
    for (const auto& b : _buildingsList) {
        // A dynamic_cast of null is null, so an entry whose handle yields nothing is passed over.
        if (auto* armory = dynamic_cast<ArmoryBuilding*>(b.Get()))
            return armory;
    }
    return nullptr;
}

IBuilding* BuildingsController::GetSpearReloadBuilding() const {
    for (const auto& b : _buildingsList) {
        if (IBuilding* building = b.Get();
            building && building->BuildingType() == game::BuildingType::SpearReload)
            return building;
    }
    return nullptr;
}

std::vector<TowerBuilding*> BuildingsController::GetTowerBuildings() const {
    std::vector<TowerBuilding*> towers;
    for (const auto& b : _buildingsList) {
        if (auto* tower = dynamic_cast<TowerBuilding*>(b.Get()))
            towers.push_back(tower);
    }
    return towers;
}

TowerBuilding* BuildingsController::GetAvailableTower() const {
    for (TowerBuilding* tower : GetTowerBuildings()) {
        // Towers without places and towers with every place held both give null here.
        if (tower->GetEmptyTransform())
            return tower;
    }
    return nullptr;
}

std::vector<engine::SceneObject*> BuildingsController::GetAvailableHumanSpawnPoints() const {
    std::vector<engine::SceneObject*> points;
    for (const auto& b : _buildingsList) {
        IBuilding* building = b.Get();
        // Null fails both casts, so `building` is set whenever its EntryTransform is asked for.
        if (dynamic_cast<TentBuilding*>(building) || dynamic_cast<MountainBuilding*>(building))
            points.push_back(building->EntryTransform());
    }
    return points;
}

}  // namespace game
