#pragma once
// Counts a number label up from 0 to each new whole number written into it, over `_seconds`, so coins
// and rewards do not just jump; it ends on exactly the text that was written. With a `_sound` (the coin
// labels' "coin") each count is heard as it starts.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class CountUpText : public engine::Behaviour {
    TITAN_CLASS(CountUpText)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_seconds", _seconds);
        f.Field("_sound", _sound);
    }

protected:
    void OnEnable() override { _written.clear(); }
    void OnLateUpdate() override;

private:
    float _seconds = 0.6f;
    std::string _sound;
    std::string _target;   // what the screen wrote
    std::string _written;  // what this component wrote last
    long _value = 0;
    float _elapsed = 0;
    bool _counting = false;
};

}  // namespace game
