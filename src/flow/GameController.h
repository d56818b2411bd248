#pragma once
// Decides how a level ends: won when every human is destroyed, lost when the Titan dies. One per level
// scene.

#include <vector>

#include "engine/core/StaticEvent.h"
#include "flow/FlowServices.h"
#include "vocabulary/GameRecords.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class GameController : public SceneSingleton<GameController> {
    TITAN_CLASS(GameController)
public:
    static engine::StaticEvent<> OnLevelCompleted;
    static engine::StaticEvent<> OnLevelFailed;

    void Fields(engine::FieldVisitor& f) override;

    bool LevelEnded() const { return _levelEnded; }
    void SetLevelEnded(bool ended) { _levelEnded = ended; }
    // The location result screen after the location's last level, else the level result screen.
    ScreenType DetectResultScreen() const;
    const std::vector<int>& AnalyticsLevels() const { return _analyticsLevels; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAllHumansDestroyed(const DestroyedTarget& target);
    void OnTitanDeath();
    engine::Routine ResultRoutine();

    std::vector<int> _analyticsLevels{1, 3, 7, 14, 30, 60};
    bool _levelEnded = false;
    engine::ScopedConnection _humansDestroyed;
    engine::ScopedConnection _titanDeath;
};

// The three parameters the level events carry: level number, level within the location, coins.
std::vector<AnalyticsParam> LevelEventParams();

}  // namespace game
