#pragma once
// A static event of the game (`FlowEvents::OnTitanDeath`) whose listeners belong to the current engine:
// the same call syntax as an Event, but two engines in one process never hear each other, and an engine's
// listeners go with it. Code that runs with no engine at all shares one process-wide list.

#include "engine/core/EngineLocals.h"
#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class StaticEvent {
public:
    using Listener = typename Event<Args...>::Listener;

    StaticEvent() = default;
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    Connection Subscribe(Listener listener) { return Current().Subscribe(std::move(listener)); }
    void Raise(Args... args) const {
        if (const Event<Args...>* event = Find())
            event->Raise(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return ListenerCount() > 0; }
    size_t ListenerCount() const {
        const Event<Args...>* event = Find();
        return event ? event->ListenerCount() : 0;
    }
    void Clear() {
        if (Event<Args...>* event = Find())
            event->Clear();
    }

    // The current engine's event, made on first use.
    Event<Args...>& Current() {
        EngineLocals* locals = CurrentEngineLocals();
        return locals ? locals->Get<Event<Args...>>(this) : withoutEngine_;
    }

private:
    Event<Args...>* Find() const {
        EngineLocals* locals = CurrentEngineLocals();
        return locals ? locals->Find<Event<Args...>>(this) : &withoutEngine_;
    }

    mutable Event<Args...> withoutEngine_;
};

}  // namespace engine
