/*
 * Keeps the player's progress through levels and locations and picks the scene to play. OnStart
 * loads and validates the save, GetSceneName maps the progress to a scene, and a win adds tallies
 * and then calls IncrementLevel. The first levels come from a fixed list; later ones come from the
 * forest or sand pool through a random draw made once per location. The draw is saved beside the
 * progress and must be cleared whenever the location changes.
 */
#include "flow/LevelController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"

namespace game {

void LevelController::Fields(engine::FieldVisitor& f) {
    f.Field("_debugLevelName", _debugLevelName);
    f.Field("_locationLevelsCount", _locationLevelsCount);
    // SetStartLevel divides by this count, so zero must be kept out.
    f.Rule("_locationLevelsCount", engine::FieldRule::AtLeast(1));
    f.Field("_levels", _levels);
    f.Field("_forestLevels", _forestLevels);
    f.Field("_sandLevels", _sandLevels);
    f.Field("_locationBloodColors", _locationBloodColors);
}

// The pool checks only log. Progress is loaded before a requested start level is applied,
// otherwise the save would overwrite the request.
void LevelController::OnStart() {
    PoolIsUsable(_forestLevels, "_forestLevels");
    PoolIsUsable(_sandLevels, "_sandLevels");
    LoadProgress();
    _started = true;
    if (_startLevel > 0)
        SetStartLevel(_startLevel);
}

// Before OnStart the level is only remembered; afterwards it is applied at once.
void LevelController::SetStartLevel(int level) {
    if (level < 1 || level > kMaxLevel || _locationLevelsCount < 1) {
        engine::log::Error("LevelController: no level " + std::to_string(level));
        return;
    }
    _startLevel = level;
    if (!_started)
        return;
    _currentLevel = level;
    // Levels count from 1, hence the shift by one. With 5 levels per location, level 12 gives 11 /
    // 5 + 1 = location 3 and 11 % 5 + 1 = level 2 in it.
    _currentLocationId = (level - 1) / _locationLevelsCount + 1;
    _currentLocationLevel = (level - 1) % _locationLevelsCount + 1;
    _locationHumanKilledCount = 0;
    _locationBuildingsDestroyedCount = 0;
    _locationTreesDestroyedCount = 0;
    // The old draw belongs to the previous location, possibly to the other pool, so the next
    // GetSceneName has to draw again.
    _randomIndexes.clear();
    _startLevel = 0;
    MarkChanged();
}

bool LevelController::PoolIsUsable(const std::vector<Level>& pool, const char* name) const {
    // The draw never takes a pool's last entry and needs one distinct index per level of the location.
    if (static_cast<int>(pool.size()) >= _locationLevelsCount + 1)
        return true;
    engine::log::Error("LevelController: " + std::string(name) + " holds " + std::to_string(pool.size()) +
                       " levels; a location needs at least " + std::to_string(_locationLevelsCount + 1));
    return false;
}

void LevelController::LoadProgress() {
    _levelHumanKilledCount = 0;
    _levelBuildingsDestroyedCount = 0;
    _levelTreesDestroyedCount = 0;
    // Defaults go in first, so a missing or rejected save leaves a complete level 1 state.
    InitLevelSettings();
    if (auto stats = Saves::Load<LevelStatistics>(LEVEL_STORAGE_NAME)) {
        auto tally = [](int count) {
            return count >= 0 && count <= kMaxLocationTally;
        };
        // Every win moves the level on, so the location can never be ahead of the level.
        const bool valid =
            stats->CurrentLevel >= 1 && stats->CurrentLevel <= kMaxLevel && stats->CurrentLocationId >= 1 &&
            stats->CurrentLocationId <= stats->CurrentLevel && stats->CurrentLocationLevel >= 1 &&
            stats->CurrentLocationLevel <= _locationLevelsCount && tally(stats->LocationHumansKilledCount) &&
            tally(stats->LocationTreesDestroyedCount) && tally(stats->LocationBuildingsDestroyedCount);
        if (valid) {
            _currentLevel = stats->CurrentLevel;
            _currentLocationId = stats->CurrentLocationId;
            _currentLocationLevel = stats->CurrentLocationLevel;
            _locationHumanKilledCount = stats->LocationHumansKilledCount;
            _locationTreesDestroyedCount = stats->LocationTreesDestroyedCount;
            _locationBuildingsDestroyedCount = stats->LocationBuildingsDestroyedCount;
        } else {
            engine::log::Error("LevelController: saved progress is out of range (level " +
                               std::to_string(stats->CurrentLevel) + ", location " +
                               std::to_string(stats->CurrentLocationId) + ", location level " +
                               std::to_string(stats->CurrentLocationLevel) + ", tallies " +
                               std::to_string(stats->LocationHumansKilledCount) + "/" +
                               std::to_string(stats->LocationTreesDestroyedCount) + "/" +
                               std::to_string(stats->LocationBuildingsDestroyedCount) +
                               "); starting from level 1");
        }
    }
    // Handled after the progress, because IsUsableDraw chooses its pool by the current location.
    // An empty list makes GetRandomIndex draw anew.
    _randomIndexes.clear();
    if (auto random = Saves::Load<RandomLevelIndexes>(RANDOM_LEVELS_STORAGE_NAME)) {
        if (IsUsableDraw(random->Indexes))
            _randomIndexes = random->Indexes;
        else
            engine::log::Error(
                "LevelController: the saved level draw does not fit this location's pool; "
                "it is drawn anew");
    }
}

bool LevelController::IsUsableDraw(const std::vector<int>& indexes) const {
    // One distinct index per level of the location, each one the draw could have made.
    const std::vector<Level>& pool = _currentLocationId % 2 != 0 ? _forestLevels : _sandLevels;
    if (static_cast<int>(indexes.size()) != _locationLevelsCount)
        return false;
    for (size_t i = 0; i < indexes.size(); ++i) {
        // The highest index allowed is size - 2: a pool of 6 accepts 0 to 4.
        if (indexes[i] < 0 || indexes[i] > static_cast<int>(pool.size()) - 2)
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (indexes[j] == indexes[i])
                return false;
        }
    }
    return true;
}

// The level progress itself is loaded in OnStart, so only the player is initialized here.
void LevelController::Initialize() {
    if (PlayerController* player = PlayerController::Instance())
        player->Initialize();
}

std::string LevelController::GetSceneName() {
    // A debug name overrides both the list and the pools, without touching the progress.
    if (!_debugLevelName.empty())
        return _debugLevelName;
    // The list is indexed from 0 and levels from 1: with 10 entries, level 10 uses index 9 and
    // level 11 goes on to the pools.
    if (_currentLevel >= 1 && _currentLevel <= static_cast<int>(_levels.size())) {
        return _levels[static_cast<size_t>(_currentLevel - 1)].SceneName();
    }
    const std::vector<Level>& pool = _currentLocationId % 2 != 0 ? _forestLevels : _sandLevels;
    if (pool.empty()) {
        engine::log::Error("LevelController: no level pool for location " +
                           std::to_string(_currentLocationId));
        return {};
    }
    const int index = GetRandomIndex(static_cast<int>(pool.size()));
    // An index outside the pool falls back to the first scene rather than reading past the end.
    if (index < 0 || index >= static_cast<int>(pool.size()))
        return pool.front().SceneName();
    return pool[static_cast<size_t>(index)].SceneName();
}

// Draws the indexes for the entire location at once, so restarting a level gives the same scene
// and no scene index repeats within the location.
int LevelController::GetRandomIndex(int count) {
    if (_randomIndexes.empty()) {
        for (int i = 0; i < _locationLevelsCount; ++i) {
            // The indexes drawn so far are passed as exclusions, which keeps them distinct. For a
            // pool of 6 the bound is 5, itself not drawn.
            _randomIndexes.push_back(engine::GameRandom().RangeExcluding(0, count - 1, _randomIndexes));
        }
        MarkChanged();
    }
    // The level within the location selects the entry: with a draw of 3, 0, 4, 1, 2, location
    // level 3 uses index 4.
    const int position = _currentLocationLevel - 1;
    if (position < 0 || position >= static_cast<int>(_randomIndexes.size()))
        return _randomIndexes.front();
    return _randomIndexes[static_cast<size_t>(position)];
}

void LevelController::IncrementDestroyedTargets(const DestroyedTarget& target) {
    IncrementLocationHumanKilledCount(target.HumansCount);
    IncrementLocationBuildingsDestroyedCount(target.BuildingsCount);
    IncrementLocationTreesDestroyedCount(target.TreesCount);
}

// With 5 levels per location, winning level 5 moves on to level 6, location 2, location level 1,
// with the tallies and the draw reset. Winning level 6 then changes only the level and the
// location level, to 7 and 2.
void LevelController::IncrementLevel() {
    // Saturating, so the counter stops at the largest int instead of overflowing.
    _currentLevel = engine::math::AddSaturating(_currentLevel, 1);
    if (_currentLocationLevel >= _locationLevelsCount) {
        _currentLocationLevel = 1;
        _currentLocationId = engine::math::AddSaturating(_currentLocationId, 1);
        _locationHumanKilledCount = 0;
        _locationBuildingsDestroyedCount = 0;
        _locationTreesDestroyedCount = 0;
        _randomIndexes.clear();
    } else {
        _currentLocationLevel += 1;
    }
    MarkChanged();
}

engine::Color LevelController::GetLocationBloodColor(LocationType type) const {
    // The colour list is ordered forest first; every other location type uses the second entry,
    // and a list too short for the index gives a dark red.
    const size_t index = type == LocationType::Forest ? 0 : 1;
    if (index < _locationBloodColors.size())
        return _locationBloodColors[index];
    return engine::Color{0.6f, 0, 0, 1};
}

// The location tally accumulates over wins, while the level count is replaced with this win's
// number. The two methods below work the same way.
void LevelController::IncrementLocationHumanKilledCount(int count) {
    _locationHumanKilledCount = engine::math::AddSaturating(_locationHumanKilledCount, count);
    _levelHumanKilledCount = count;
    MarkChanged();
}

void LevelController::IncrementLocationBuildingsDestroyedCount(int count) {
    _locationBuildingsDestroyedCount = engine::math::AddSaturating(_locationBuildingsDestroyedCount, count);
    _levelBuildingsDestroyedCount = count;
    MarkChanged();
}

void LevelController::IncrementLocationTreesDestroyedCount(int count) {
    _locationTreesDestroyedCount = engine::math::AddSaturating(_locationTreesDestroyedCount, count);
    _levelTreesDestroyedCount = count;
    MarkChanged();
}

void LevelController::InitLevelSettings() {
    _currentLevel = 1;
    _currentLocationId = 1;
    _currentLocationLevel = 1;
    _locationHumanKilledCount = 0;
    _locationBuildingsDestroyedCount = 0;
    _locationTreesDestroyedCount = 0;
}

void LevelController::SaveRandomLevels() {
    // A finished location's draw must not come back, so an empty draw removes the save.
    if (_randomIndexes.empty()) {
        Saves::Delete(RANDOM_LEVELS_STORAGE_NAME);
        return;
    }
    RandomLevelIndexes record{_randomIndexes};
    Saves::Save(RANDOM_LEVELS_STORAGE_NAME, record);
}

void LevelController::SaveLevelStatistics() {
    // Filled by position: trees come before buildings here, so reordering the record's fields
    // would silently swap the tallies.
    LevelStatistics stats{_currentLevel,
                          _currentLocationId,
                          _currentLocationLevel,
                          _locationHumanKilledCount,
                          _locationTreesDestroyedCount,
                          _locationBuildingsDestroyedCount};
    Saves::Save(LEVEL_STORAGE_NAME, stats);
}

void LevelController::SaveAll() {
    SaveRandomLevels();
    SaveLevelStatistics();
}

// Mobile systems may end a paused app without a quit call, so progress is saved on pause as well;
// resuming needs no save.
void LevelController::OnPause(bool paused) {
    if (paused)
        SaveAll();
}

void LevelController::OnQuit() {
    SaveAll();
}

}  // namespace game
