#pragma once

#include <string>

#include "engine/core/StaticEvent.h"

namespace game {

// The game-wide event hub: no instances, one static event.
class GameEvents {
public:
    GameEvents() = delete;
    // Raised once per installation with the player's analytics group id, when it is first stored.
    static engine::StaticEvent<const std::string&> OnGroupRecieved;
};

}  // namespace game
