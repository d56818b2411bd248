#pragma once
// Where the player is in the game: the overall level, the location (forest and sand alternating, from
// forest) and the level within the location. Chooses the scene to load, advances the counters on a win,
// keeps the tallies the result screens show, and saves them.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "flow/FrameEndSave.h"
#include "flow/LevelRecords.h"
#include "vocabulary/GameRecords.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class LevelController : public SerializedSceneSingleton<LevelController> {
    TITAN_CLASS(LevelController)
public:
    static constexpr const char* LEVEL_STORAGE_NAME = "level_data_storage";
    static constexpr const char* RANDOM_LEVELS_STORAGE_NAME = "random_levels_data_storage";
    // What a player can reach: a level a minute, day and night, for two months; a location's tally is a
    // few hundred a level. A saved value beyond these is damage, not progress.
    static constexpr int kMaxLevel = 100000;
    static constexpr int kMaxLocationTally = 1000000;

    void Fields(engine::FieldVisitor& f) override;

    int CurrentLevel() const { return _currentLevel; }
    int CurrentLocationLevel() const { return _currentLocationLevel; }
    int CurrentLocationId() const { return _currentLocationId; }
    LocationType CurrentLocationType() const {
        return _currentLocationId % 2 != 0 ? LocationType::Forest : LocationType::Sand;
    }
    int LocationHumanKilledCount() const { return _locationHumanKilledCount; }
    int LevelHumanKilledCount() const { return _levelHumanKilledCount; }
    int LocationBuildingsDestroyedCount() const { return _locationBuildingsDestroyedCount; }
    int LevelBuildingsDestroyedCount() const { return _levelBuildingsDestroyedCount; }
    int LocationTreesDestroyedCount() const { return _locationTreesDestroyedCount; }
    int LevelTreesDestroyedCount() const { return _levelTreesDestroyedCount; }
    int LocationLevelsCount() const { return _locationLevelsCount; }
    const std::vector<int>& RandomIndexes() const { return _randomIndexes; }

    // Before every level load: recomputes the player's reward for the current location.
    void Initialize();
    std::string GetSceneName();
    void IncrementDestroyedTargets(const DestroyedTarget& target);
    void IncrementLevel();
    int GetRandomIndex(int count);
    engine::Color GetLocationBloodColor(LocationType type) const;
    bool CheckIfLocationLevelLast() const { return _currentLocationLevel == _locationLevelsCount; }
    void IncrementLocationHumanKilledCount(int count);
    void IncrementLocationBuildingsDestroyedCount(int count);
    void IncrementLocationTreesDestroyedCount(int count);
    void InitLevelSettings();
    void SaveLevelStatistics();
    void SaveRandomLevels();

    // Also for tests and tools: the pools and the fixed list.
    std::vector<Level>& Levels() { return _levels; }
    std::vector<Level>& ForestLevels() { return _forestLevels; }
    std::vector<Level>& SandLevels() { return _sandLevels; }
    void SetDebugLevelName(std::string name) { _debugLevelName = std::move(name); }
    void SetLocationLevelsCount(int count) { _locationLevelsCount = count; }
    // Reads the saves as the controller's start does.
    void LoadProgress();
    // Puts the player at overall level `level` (tools and tests); applied after the saves are read when
    // the controller has not started yet.
    void SetStartLevel(int level);

protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDisable() override { _frameEndSave.Cancel(); }

private:
    void SaveAll();
    void MarkChanged() { _frameEndSave.Request(*this); }
    bool PoolIsUsable(const std::vector<Level>& pool, const char* name) const;
    bool IsUsableDraw(const std::vector<int>& indexes) const;

    std::string _debugLevelName;
    int _locationLevelsCount = 5;
    std::vector<Level> _levels;
    std::vector<Level> _forestLevels;
    std::vector<Level> _sandLevels;
    std::vector<engine::Color> _locationBloodColors;
    std::vector<int> _randomIndexes;
    int _currentLevel = 1;
    int _currentLocationLevel = 1;
    int _currentLocationId = 1;
    int _locationHumanKilledCount = 0;
    int _locationBuildingsDestroyedCount = 0;
    int _locationTreesDestroyedCount = 0;
    int _levelHumanKilledCount = 0;
    int _levelBuildingsDestroyedCount = 0;
    int _levelTreesDestroyedCount = 0;
    FrameEndSave _frameEndSave{[this] {
        SaveAll();
    }};
    bool _started = false;
    int _startLevel = 0;
};

}  // namespace game
