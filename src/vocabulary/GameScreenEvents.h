#pragma once
// The game screen's static events (src/screens/GameScreen raises them): every tap on the play area,
// which the Titan turns into an action; the eat control; and the start of a level's play, raised each
// time the game screen is set up, which starts the humans' spawning and the sharks' routes.

#include "engine/core/StaticEvent.h"
#include "engine/ui/PointerEvents.h"

namespace game {

struct GameScreenEvents {
    static engine::StaticEvent<const engine::ui::PointerEventData&> OnGameScreenPointerDown;
    // The eat control was pressed while the Titan was free.
    static engine::StaticEvent<> OnHumanEaten;
    static engine::StaticEvent<> OnLevelInitialized;
};

}  // namespace game
