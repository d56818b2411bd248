#pragma once
// The ground beyond a level's playing field. A level's ground is a 40 m square (its collider and nav mesh
// stop there); seen from the Titan in a window wider than tall its side edges showed as a square floating
// in the sky, and the sky showed under the forest and the hills beyond it. A skirt, a wide plane just
// under the ground, carries the land out under them in the ground's own colour, read at start, so a level
// that recolours its ground (sand) needs nothing more. It only draws: nothing stands, walks or lands on it.

#include "engine/core/Component.h"

namespace game {

class GroundSkirt : public engine::Behaviour {
    TITAN_CLASS(GroundSkirt)
public:
    bool OnlyDraws() const override { return true; }

protected:
    void OnStart() override;
};

}  // namespace game
