#pragma once
// Saves once at the end of any frame in which a saved value changed, so a crash loses at most that
// frame. A component holds one, asks for it on every change, and cancels it when it is disabled (the
// pending routine stops with its host).

#include <functional>

#include "engine/core/Component.h"

namespace game {

class FrameEndSave {
public:
    explicit FrameEndSave(std::function<void()> save) : save_(std::move(save)) {}
    FrameEndSave(const FrameEndSave&) = delete;
    FrameEndSave& operator=(const FrameEndSave&) = delete;

    void Request(engine::Component& host);
    void Cancel() { pending_ = false; }

private:
    std::function<void()> save_;
    bool pending_ = false;
};

}  // namespace game
