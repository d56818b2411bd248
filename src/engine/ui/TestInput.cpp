/*
 * Puts made-up pointer events in the engine's input queue, where they wait for a frame; Tap runs
 * that frame itself, and Press skips the queue altogether.
 */
#include "engine/ui/TestInput.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void TestInput::QueueDown(Engine& engine, const Vec2& pixel, int pointerId) {
    // Called for its effect before the event is queued; the returned system is not used.
    UiSystem::For(engine);
    engine.Input().Push(PointerEvent{PointerEvent::Type::Down, pixel, pointerId});
}

void TestInput::QueueUp(Engine& engine, const Vec2& pixel, int pointerId) {
    UiSystem::For(engine);
    engine.Input().Push(PointerEvent{PointerEvent::Type::Up, pixel, pointerId});
}

void TestInput::QueueTap(Engine& engine, const Vec2& pixel, int pointerId) {
    QueueDown(engine, pixel, pointerId);
    QueueUp(engine, pixel, pointerId);
}

void TestInput::Tap(Engine& engine, const Vec2& pixel, int pointerId) {
    QueueTap(engine, pixel, pointerId);
    engine.Frame();
}

std::optional<Vec2> TestInput::CenterOf(const RectTransform& rect) {
    auto corners = rect.ScreenCorners();
    if (!corners)
        return std::nullopt;
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even of a rotated
    // element.
    return ((*corners)[0] + (*corners)[2]) * 0.5f;
}

bool TestInput::TapCenter(Engine& engine, const RectTransform& rect) {
    auto centre = CenterOf(rect);
    if (!centre)
        return false;
    Tap(engine, *centre);
    // True says the tap was sent, not that this element received it.
    return true;
}

bool TestInput::Press(Button& button) {
    return button.Press();
}

}  // namespace engine::ui
