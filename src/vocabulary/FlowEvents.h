#pragma once
// Static events that cross from later subsystems into the level flow. They are defined here, at the
// bottom of the game's layers, so the flow can listen without knowing the Titan, the humans or the
// screens; those classes expose the same events under their own names.

#include "engine/core/StaticEvent.h"
#include "vocabulary/GameRecords.h"

namespace game {

struct FlowEvents {
    // The human population: every human of the level is destroyed.
    static engine::StaticEvent<const DestroyedTarget&> OnAllHumansDestroyed;
    // The Titan's health reached 0.
    static engine::StaticEvent<> OnTitanDeath;
    // Screen buttons.
    static engine::StaticEvent<> OnLevelRestart;      // game screen
    static engine::StaticEvent<> OnNextLevelClicked;  // level and location result screens
    static engine::StaticEvent<> OnRestartClicked;    // level defeat screen
};

}  // namespace game
