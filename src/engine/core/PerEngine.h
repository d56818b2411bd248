#pragma once
// One instance of a system per engine, made on first use and owned by the schedule slot it runs in, so it
// lives exactly as long as the engine does and needs no start-up call. The engine's locals keep a weak
// reference to find it again.

#include <memory>

#include "engine/core/Engine.h"

namespace engine::detail {

// T needs a constructor taking Engine& and a void Step().
template <typename T>
class PerEngine {
public:
    static T& For(Engine& engine, FrameStep step) {
        std::weak_ptr<T>& known = engine.Locals().Get<std::weak_ptr<T>>(&kKey);
        if (auto live = known.lock())
            return *live;
        auto system = std::make_shared<T>(engine);
        // The schedule's entry owns the system; the connection is not kept, so it lasts as long as the
        // engine.
        engine.Schedule(step, [system] { system->Step(); });
        known = system;
        return *system;
    }

    // The system of `engine` if one was made, otherwise null.
    static T* Find(const Engine& engine) {
        const std::weak_ptr<T>* known = engine.Locals().Find<std::weak_ptr<T>>(&kKey);
        auto live = known ? known->lock() : nullptr;
        return live.get();
    }

private:
    static constexpr char kKey = 0;
};

}  // namespace engine::detail
