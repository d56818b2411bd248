#pragma once
// When the level began (its humans started to come) and how it ended, in game time: what the automatic
// player's report counts.

#include "engine/core/Event.h"

namespace engine {
class Engine;
}

namespace tools {

class LevelWatch {
public:
    explicit LevelWatch(engine::Engine& engine);

    bool Started() const { return started_; }
    bool Won() const { return won_; }
    bool Lost() const { return lost_; }
    bool Ended() const { return won_ || lost_; }
    // Game seconds from the level's start to its end, or to now while it runs; 0 before it starts.
    double Seconds() const;

private:
    engine::Engine& engine_;
    bool started_ = false, won_ = false, lost_ = false;
    double startedAt_ = 0, endedAt_ = 0;
    engine::ScopedConnection start_, win_, loss_;
};

}  // namespace tools
