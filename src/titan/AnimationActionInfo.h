#pragma once
// One row of the Titan's animation table: for a held class and an action, the animator's ObjectType and
// how long after the trigger the object leaves the hand.

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "vocabulary/GameEnums.h"

namespace game {

struct AnimationActionInfo {
    static constexpr float DEFAULT_DELAY_TIME = 0.5f;

    std::string _className;
    int32_t _objectType = 0;
    TriggerAction _action = TriggerAction::Get;
    float _health = 0;
    float _delayTime = DEFAULT_DELAY_TIME;

    void Fields(engine::FieldVisitor& f) {
        f.Field("_className", _className);
        f.Field("_objectType", _objectType);
        f.Field("_action", _action);
        f.Field("_health", _health);
        f.Field("_delayTime", _delayTime);
        f.Rule("_delayTime", engine::FieldRule::AtLeast(0));
    }
};

}  // namespace game
