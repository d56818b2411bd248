#pragma once
// One instance of a system per engine, made on first use and owned by the frame phase it runs in, so it
// lives exactly as long as the engine does and needs no start-up call. Engines may come and go (every
// test makes its own); an entry whose engine is gone has expired and is replaced.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::detail {

// T needs a constructor taking Engine& and a void Step().
template <typename T>
class PerEngine {
public:
    static T& For(Engine& engine, FrameStep step) {
        auto& entries = Entries();
        std::erase_if(entries, [](const Entry& e) { return e.system.expired(); });
        for (const Entry& e : entries) {
            if (e.engine == &engine) {
                if (auto live = e.system.lock())
                    return *live;
            }
        }
        auto system = std::make_shared<T>(engine);
        // The schedule's entry owns the system; the connection is not kept, so it lasts as long as the
        // engine.
        engine.Schedule(step, [system] { system->Step(); });
        entries.push_back({&engine, system});
        return *system;
    }

    // The system of `engine` if one was made, otherwise null.
    static T* Find(const Engine& engine) {
        for (const Entry& e : Entries()) {
            if (e.engine == &engine) {
                if (auto live = e.system.lock())
                    return live.get();
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        const Engine* engine;
        std::weak_ptr<T> system;
    };
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};

}  // namespace engine::detail
