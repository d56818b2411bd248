#pragma once
// What level progression saves and what names a level scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace game {

// One level of a list: the scene it loads.
struct Level {
    std::string _sceneName;
    const std::string& SceneName() const { return _sceneName; }
    void Fields(engine::FieldVisitor& f) { f.SceneNameField("_sceneName", _sceneName); }
};

struct LevelStatistics {
    static constexpr std::string_view kClassName = "LevelStatistics";
    int32_t CurrentLevel = 1;
    int32_t CurrentLocationId = 1;
    int32_t CurrentLocationLevel = 1;
    int32_t LocationHumansKilledCount = 0;
    int32_t LocationTreesDestroyedCount = 0;
    int32_t LocationBuildingsDestroyedCount = 0;

    void Fields(engine::FieldVisitor& f) {
        f.Field("CurrentLevel", CurrentLevel);
        f.Field("CurrentLocationId", CurrentLocationId);
        f.Field("CurrentLocationLevel", CurrentLocationLevel);
        f.Field("LocationHumansKilledCount", LocationHumansKilledCount);
        f.Field("LocationTreesDestroyedCount", LocationTreesDestroyedCount);
        f.Field("LocationBuildingsDestroyedCount", LocationBuildingsDestroyedCount);
    }
};

// The indices drawn for the current location's random levels, in drawing order.
struct RandomLevelIndexes {
    static constexpr std::string_view kClassName = "RandomLevelIndexes";
    std::vector<int> Indexes;
    void Fields(engine::FieldVisitor& f) { f.Field("Indexes", Indexes); }
};

}  // namespace game
