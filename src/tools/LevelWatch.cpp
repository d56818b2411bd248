/*
 * Turns the game's level events into a start time, an end time and a result, through three
 * subscriptions made in the constructor; Seconds works from the stored times.
 */
#include "tools/LevelWatch.h"

#include "engine/core/Engine.h"
#include "flow/GameController.h"
#include "vocabulary/GameScreenEvents.h"

namespace tools {

LevelWatch::LevelWatch(engine::Engine& engine) : engine_(engine) {
    start_ = game::GameScreenEvents::OnLevelInitialized.Subscribe([this] {
        if (started_)
            return;
        started_ = true;
        startedAt_ = engine_.GetTime().time;
    });
    const auto ended = [this](bool won) {
        // The first result after the start stands: a loss reported after a win changes neither the
        // result nor the end time.
        if (Ended() || !started_)
            return;
        (won ? won_ : lost_) = true;
        endedAt_ = engine_.GetTime().time;
    };
    // Each handler holds its own copy of the local lambda, which is gone once the constructor
    // returns.
    win_ = game::GameController::OnLevelCompleted.Subscribe([ended] { ended(true); });
    loss_ = game::GameController::OnLevelFailed.Subscribe([ended] { ended(false); });
}

double LevelWatch::Seconds() const {
    if (!started_)
        return 0;
    return (Ended() ? endedAt_ : engine_.GetTime().time) - startedAt_;
}

}  // namespace tools
