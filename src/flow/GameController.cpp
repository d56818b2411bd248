/*
 * Turns the flow's end-of-level events into results. A win is latched, its destroyed targets are
 * tallied, and a routine then waits, shows the interstitial and the result screen, sends analytics
 * for selected levels and moves the level counter last. A defeat only raises its event.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <string>

#include "flow/FlowServices.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "vocabulary/FlowEvents.h"

namespace game {

engine::StaticEvent<> GameController::OnLevelCompleted;
engine::StaticEvent<> GameController::OnLevelFailed;

// Reads the controllers at the moment of the call; a missing one yields zeros, so the event keeps
// its three parameters.
std::vector<AnalyticsParam> LevelEventParams() {
    const LevelController* level = LevelController::Instance();
    const PlayerController* player = PlayerController::Instance();
    return {{"level_number", static_cast<int32_t>(level ? level->CurrentLevel() : 0)},
            {"sublevel_id", static_cast<int32_t>(level ? level->CurrentLocationLevel() : 0)},
            {"coins", player ? player->Money() : 0.0f}};
}

void GameController::Fields(engine::FieldVisitor& f) {
    f.Field("_analyticsLevels", _analyticsLevels);
}

void GameController::OnEnable() {
    _humansDestroyed = FlowEvents::OnAllHumansDestroyed.Subscribe(
        [this](const DestroyedTarget& t) { OnAllHumansDestroyed(t); });
    _titanDeath = FlowEvents::OnTitanDeath.Subscribe([this] { OnTitanDeath(); });
}

void GameController::OnDisable() {
    _humansDestroyed.Disconnect();
    _titanDeath.Disconnect();
}

ScreenType GameController::DetectResultScreen() const {
    const LevelController* level = LevelController::Instance();
    // With five levels per location, winning level 5 of 5 gives the location screen and 4 of 5 the
    // level screen.
    if (level && level->CurrentLocationLevel() == level->LocationLevelsCount()) {
        return ScreenType::LocationResultScreen;
    }
    return ScreenType::LevelResultScreen;
}

void GameController::OnAllHumansDestroyed(const DestroyedTarget& target) {
    // Latches the win: a repeated event would tally the targets twice and start a second routine
    // that moves the level on again.
    if (_levelEnded)
        return;
    _levelEnded = true;
    if (LevelController* level = LevelController::Instance())
        level->IncrementDestroyedTargets(target);
    StartRoutine(ResultRoutine());
    OnLevelCompleted.Raise();
}

engine::Routine GameController::ResultRoutine() {
    // Chosen before the level counter moves.
    const ScreenType screen = DetectResultScreen();
    co_await engine::WaitForSeconds(2);
    FlowServices::Ads().ShowInterstitial("before_result_screen");
    FlowServices::Screens().GoToScreen(screen);
    // Fetched after the wait, because a pointer taken before it could have gone stale.
    LevelController* level = LevelController::Instance();
    if (!level)
        co_return;
    // Read before IncrementLevel, so winning level 7 sends "level_7_finished" with level_number 7.
    const int current = level->CurrentLevel();
    if (std::find(_analyticsLevels.begin(), _analyticsLevels.end(), current) != _analyticsLevels.end()) {
        FlowServices::Analytics().SendEvent("level_" + std::to_string(current) + "_finished",
                                            LevelEventParams(), true, AnalyticsTargets::UA, true);
    }
    level->IncrementLevel();
}

// Leaves _levelEnded false, so a restart is still accepted after a defeat.
void GameController::OnTitanDeath() {
    OnLevelFailed.Raise();
}

}  // namespace game
