#pragma once
// Signals: plain records fired through one bus that listeners subscribe to by type. A signal type is
// declared once (by an installer) before it is used; subscribing to or firing an undeclared type is
// logged as an error and does nothing. Firing a declared signal nobody listens to is fine. Delivery is
// synchronous, in subscription order, over a snapshot (see engine/core/Event.h).

#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Event.h"
#include "engine/di/Container.h"

namespace engine::di {

class SignalBus {
public:
    template <typename S>
    void DeclareSignal() {
        auto& slot = signals_[typeid(S)];
        if (!slot)
            slot = std::make_shared<Channel<S>>();
    }
    template <typename S>
    bool IsDeclared() const {
        return signals_.count(typeid(S)) > 0;
    }
    template <typename S>
    Connection Subscribe(std::function<void(const S&)> listener) {
        auto* channel = Find<S>("subscribe to");
        return channel ? channel->event.Subscribe(std::move(listener)) : Connection();
    }
    template <typename S>
    void Fire(const S& signal = S{}) {
        if (auto* channel = Find<S>("fire"))
            channel->event.Raise(signal);
    }
    template <typename S>
    size_t SubscriberCount() const {
        auto it = signals_.find(typeid(S));
        return it == signals_.end() ? 0 : static_cast<Channel<S>&>(*it->second).event.ListenerCount();
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <typename S>
    struct Channel : ChannelBase {
        Event<const S&> event;
    };
    template <typename S>
    Channel<S>* Find(const char* what) {
        auto it = signals_.find(typeid(S));
        if (it == signals_.end()) {
            detail::LogError("SignalBus: cannot " + std::string(what) + " " + detail::TypeName(typeid(S)) +
                             ": the signal is not declared");
            return nullptr;
        }
        return static_cast<Channel<S>*>(it->second.get());
    }
    std::map<std::type_index, std::shared_ptr<ChannelBase>> signals_;
};

// Binds one signal bus in the container.
inline void InstallSignalBus(Container& container) {
    container.Rebind<SignalBus>().AsSingle();
}

}  // namespace engine::di
