#pragma once
// Remembers whether the last level was won and whether the rewarded-upgrade offer has been used since:
// the shop offers upgrades for a rewarded video only right after a win, until one shop button is pressed.

#include "engine/core/Event.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class RewardOfferController : public SceneSingleton<RewardOfferController> {
    TITAN_CLASS(RewardOfferController)
public:
    bool IsLevelCompleted() const { return _isLevelCompleted; }
    bool IsUpgradeRewardApplied() const { return _isUpgradeRewardApplied; }
    void SetIsUpgradeRewardApplied(bool applied) { _isUpgradeRewardApplied = applied; }
    bool CheckUpgradeRewardAvailability() const { return _isLevelCompleted; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool completed) {
        _isLevelCompleted = completed;
        _isUpgradeRewardApplied = false;
    }

    bool _isLevelCompleted = false;
    bool _isUpgradeRewardApplied = false;
    engine::ScopedConnection _completed;
    engine::ScopedConnection _failed;
    engine::ScopedConnection _restart;
};

}  // namespace game
