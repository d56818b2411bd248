/*
 * Three flow events drive the win flag: a completed level sets it, while a failed or restarted one
 * clears it. Each also clears the used-offer flag, because Set writes both.
 */
#include "screens/RewardOfferController.h"

#include "flow/GameController.h"
#include "vocabulary/FlowEvents.h"

namespace game {

void RewardOfferController::OnStart() {
    Set(false);
}

void RewardOfferController::OnEnable() {
    _completed = GameController::OnLevelCompleted.Subscribe([this] { Set(true); });
    _failed = GameController::OnLevelFailed.Subscribe([this] { Set(false); });
    _restart = FlowEvents::OnLevelRestart.Subscribe([this] { Set(false); });
}

void RewardOfferController::OnDisable() {
    _completed.Disconnect();
    _failed.Disconnect();
    _restart.Disconnect();
}

}  // namespace game
