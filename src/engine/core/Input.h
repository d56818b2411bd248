#pragma once
// Pointer input and the screen, shared by the window (which produces events), the UI (which hit-tests
// them during the input phase of the frame) and the camera (whose screen ray uses the same pixels).
// Positions are pixels from the bottom-left corner of the screen.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Down;
    Vec2 position{0};
    int pointerId = 0;
};

// Events wait here from the moment the window (or a test) reports them until the input phase of the next
// frame, where the UI drains them in order.
class InputQueue {
public:
    void Push(const PointerEvent& e) { pending_.push_back(e); }
    std::vector<PointerEvent> Drain() {
        std::vector<PointerEvent> out;
        out.swap(pending_);
        return out;
    }
    bool Empty() const { return pending_.empty(); }
    // What the next input phase will deliver, in order (a replay records it).
    const std::vector<PointerEvent>& Pending() const { return pending_; }

private:
    std::vector<PointerEvent> pending_;
};

// The screen size in pixels: the window's drawable size, or the headless default (portrait phone).
struct ScreenState {
    int width = 720;
    int height = 1280;
    float dpi = 160;
};

struct Screen {
    static int Width();
    static int Height();
    static float Dpi();
};

}  // namespace engine
