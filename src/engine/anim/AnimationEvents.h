#pragma once
// Animation events: a state's clip names a function at a time; when the animator plays past that time
// it calls every enabled receiver on its own object with the event. A receiver answers whether it
// handles that name; an event nobody handles is reported once per animator.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ClassName.h"

namespace engine::anim {

struct AnimationEvent {
    std::string_view function;
    std::string_view state;
    float time = 0;
    float floatParameter = 0;
    int intParameter = 0;
    std::string_view stringParameter;
};

class IAnimationEventReceiver {
    TITAN_INTERFACE(IAnimationEventReceiver)
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when this receiver has a handler of that name.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Named handlers for a receiver: fill it once (in OnCreate) and forward OnAnimationEvent to Dispatch.
//
//   bool OnAnimationEvent(const AnimationEvent& e) override { return handlers_.Dispatch(e); }
//   handlers_.On("FinishObjectSwing", [this](const AnimationEvent&) { FinishObjectSwing(); });
class AnimationEventTable {
public:
    using Handler = std::function<void(const AnimationEvent&)>;
    void On(std::string function, Handler handler) {
        handlers_.emplace_back(std::move(function), std::move(handler));
    }
    bool Dispatch(const AnimationEvent& event) const {
        bool handled = false;
        for (const auto& [name, handler] : handlers_) {
            if (name == event.function) {
                handler(event);
                handled = true;
            }
        }
        return handled;
    }

private:
    std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine::anim
