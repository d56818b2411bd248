#pragma once
// Multicast events. Raising is synchronous, in subscription order, over a snapshot of the listeners, so a
// listener may subscribe or unsubscribe anyone (itself included) while the event is being raised: one
// removed during a raise is not called afterwards in that raise; one added is called from the next raise.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct ListenerSlot {
    bool alive = true;
};
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(const ListenerSlot* slot) = 0;
};
}  // namespace detail

// A subscription. Copyable; Disconnect() through any copy ends it. Outliving the event is safe.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::ListenerSlot> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}

    void Disconnect() {
        if (auto slot = slot_.lock()) {
            slot->alive = false;
            if (auto core = core_.lock())
                core->Remove(slot.get());
        }
        slot_.reset();
        core_.reset();
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->alive && !core_.expired();
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::weak_ptr<detail::ListenerSlot> slot_;
};

// Ends its subscription when destroyed or reassigned.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::move(other.connection_)) {
        other.connection_ = {};
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::move(other.connection_);
            other.connection_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Listener listener) {
        auto slot = std::make_shared<detail::ListenerSlot>();
        core_->entries.push_back({slot, std::make_shared<Listener>(std::move(listener))});
        return Connection(core_, slot);
    }

    void Raise(Args... args) const {
        if (core_->entries.empty())
            return;
        const std::vector<Entry> snapshot = core_->entries;
        for (const Entry& e : snapshot) {
            if (e.slot->alive)
                (*e.listener)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return !core_->entries.empty(); }
    size_t ListenerCount() const { return core_->entries.size(); }
    void Clear() {
        for (auto& e : core_->entries)
            e.slot->alive = false;
        core_->entries.clear();
    }

private:
    struct Entry {
        std::shared_ptr<detail::ListenerSlot> slot;
        std::shared_ptr<Listener> listener;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        void Remove(const detail::ListenerSlot* slot) override {
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [&](const Entry& e) { return e.slot.get() == slot; }),
                          entries.end());
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
