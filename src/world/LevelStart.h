#pragma once
// The start of a level's play: the game screen raises OnLevelInitialized each time it is set up. Until
// the game screen exists, LevelAutoStart in a level scene raises it once, on the level's first frame.

#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"

namespace game {

struct LevelStartEvents {
    static engine::StaticEvent<> OnLevelInitialized;
};

class LevelAutoStart : public engine::Behaviour {
    TITAN_CLASS(LevelAutoStart)
protected:
    void OnStart() override { LevelStartEvents::OnLevelInitialized.Raise(); }
};

}  // namespace game
