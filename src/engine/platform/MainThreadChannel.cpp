#include "engine/platform/MainThreadChannel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"

namespace engine {

MainThreadChannel::MainThreadChannel(Engine& engine)
    : engine_(engine), mainThread_(std::this_thread::get_id()) {
    pump_ = engine.Schedule(FrameStep::MainThreadChannel, [this] { Pump(); });
}

uint64_t MainThreadChannel::StampForPost() const {
    if (std::this_thread::get_id() == mainThread_)
        return engine_.GetTime().frameCount;
    // Another thread cannot read the engine's frame: the frame after the last pump is the latest it can
    // be, so the item waits at most one frame longer than it must.
    return lastPumpFrame_ + 1;
}

void MainThreadChannel::Post(std::function<void()> work) {
    if (!work)
        return;
    std::lock_guard lock(mutex_);
    queue_.push_back({StampForPost(), std::move(work)});
}

void MainThreadChannel::SendMessage(std::string objectName, std::string method, std::string text) {
    Post([this, objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Deliver(objectName, method, text);
    });
}

void MainThreadChannel::Pump() {
    const uint64_t frame = engine_.GetTime().frameCount;
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        lastPumpFrame_ = frame;
        while (!queue_.empty() && queue_.front().frame < frame) {
            due.push_back(std::move(queue_.front().work));
            queue_.pop_front();
        }
    }
    // Work posted while these run waits for the next frame.
    for (auto& work : due)
        work();
}

size_t MainThreadChannel::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadChannel::Deliver(const std::string& objectName, const std::string& method,
                                const std::string& text) {
    SceneObject* target = engine_.FindObject(objectName);
    if (!target) {
        log::Warning("MainThreadChannel: no object named '" + EscapeForLog(objectName, 80) +
                     "' for message '" + EscapeForLog(method, 80) + "'");
        return;
    }
    // Receivers may add or remove components while handling the message: walk a copy.
    const auto components = target->Components();
    bool delivered = false;
    for (const auto& component : components) {
        if (component->IsDestroyed())
            continue;
        if (auto* receiver = dynamic_cast<IMessageReceiver*>(component.get())) {
            receiver->OnMessage(method, text);
            delivered = true;
        }
    }
    if (!delivered)
        log::Warning("MainThreadChannel: '" + EscapeForLog(objectName, 80) +
                     "' has no receiver for message '" + EscapeForLog(method, 80) + "'");
}

}  // namespace engine
