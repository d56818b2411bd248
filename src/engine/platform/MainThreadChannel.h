#pragma once
// The way outside answers (SDK callbacks, native plugins, finished downloads) reach the game: work and
// messages posted here are delivered on the main thread, in the engine's input phase of a later frame, in
// the order they were posted. Posting is safe from any thread; delivery never happens inside Post.
//
// SendMessage(objectName, method, text) finds the first active object with that name when the message is
// delivered and calls OnMessage on each of its live components that implement IMessageReceiver. A message
// for an object that does not exist (or has no receiver) is logged and dropped.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Event.h"

namespace engine {

class Engine;

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    virtual void OnMessage(std::string_view method, std::string_view text) = 0;
};

class MainThreadChannel {
public:
    explicit MainThreadChannel(Engine& engine);
    MainThreadChannel(const MainThreadChannel&) = delete;
    MainThreadChannel& operator=(const MainThreadChannel&) = delete;

    void Post(std::function<void()> work);
    void SendMessage(std::string objectName, std::string method, std::string text);

    // Delivers what was posted before this frame (run by the engine's input phase).
    void Pump();
    size_t PendingCount() const;

private:
    struct Item {
        uint64_t frame;  // delivered by the first pump of a later frame
        std::function<void()> work;
    };
    uint64_t StampForPost() const;
    void Deliver(const std::string& objectName, const std::string& method, const std::string& text);

    Engine& engine_;
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::deque<Item> queue_;
    uint64_t lastPumpFrame_ = 0;
    ScopedConnection pump_;
};

}  // namespace engine
