#pragma once
// Pointer input for tests and scripted runs, without a window: taps go through the same queue, hit-test
// and handlers as the window's; Press clicks a button directly.

#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Button;
class RectTransform;

struct TestInput {
    // Queues a pointer-down and a pointer-up at `pixel` (from the bottom-left) for the next frame.
    static void QueueTap(Engine& engine, const Vec2& pixel, int pointerId = 0);
    // Queues a tap and runs one frame, in whose input phase it is delivered.
    static void Tap(Engine& engine, const Vec2& pixel, int pointerId = 0);
    static void QueueDown(Engine& engine, const Vec2& pixel, int pointerId = 0);
    static void QueueUp(Engine& engine, const Vec2& pixel, int pointerId = 0);
    // The screen centre of an element, or nothing when it is not under a canvas.
    static std::optional<Vec2> CenterOf(const RectTransform& rect);
    // Taps the centre of `rect` through the hit-test (so a cover above it gets the tap instead). False
    // when the element is not under a canvas.
    static bool TapCenter(Engine& engine, const RectTransform& rect);
    // Clicks `button` as a tap on it would, without hit-testing: false when it refuses input (inactive,
    // disabled, not interactable, or under a non-interactable canvas group).
    static bool Press(Button& button);
};

}  // namespace engine::ui
