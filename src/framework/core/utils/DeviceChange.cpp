/*
 * Polls the screen's size and orientation and raises an event when one differs from the stored
 * value. Starting stores the current values before the loop begins, so the first check stays
 * silent unless something has changed since. The stored values are static and shared by all
 * watchers: the first to notice a change stores and raises it, and the others then find nothing
 * new.
 */
#include "framework/core/utils/DeviceChange.h"

#include <cmath>

#include "engine/core/Input.h"

namespace Zemra::Core {

namespace {
DeviceChange::OrientationSource& Source() {
    static DeviceChange::OrientationSource source;
    return source;
}
}  // namespace

void DeviceChange::SetOrientationSource(OrientationSource source) {
    Source() = std::move(source);
}

DeviceOrientation DeviceChange::CurrentOrientation() {
    if (Source())
        return Source()();
    return engine::Screen::Height() >= engine::Screen::Width() ? DeviceOrientation::Portrait
                                                               : DeviceOrientation::LandscapeLeft;
}

void DeviceChange::OnStart() {
    resolution = engine::Vec2(static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    orientation = CurrentOrientation();
    StartRoutine(CheckLoop());
}

engine::Routine DeviceChange::CheckLoop() {
    while (m_isAlive) {
        Check();
        co_await engine::WaitForRealSeconds(CheckDelay);
    }
}

void DeviceChange::Check() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width != static_cast<int>(std::ceil(resolution.x)) ||
        height != static_cast<int>(std::ceil(resolution.y))) {
        // Stored before the event is raised, so a handler that reads the field sees the new size.
        resolution = engine::Vec2(static_cast<float>(width), static_cast<float>(height));
        OnResolutionChange.Raise(resolution);
    }
    const DeviceOrientation now = CurrentOrientation();
    // The stored orientation is left alone, so Portrait, FaceUp, Portrait raises nothing.
    if (now == DeviceOrientation::Unknown || now == DeviceOrientation::FaceUp ||
        now == DeviceOrientation::FaceDown)
        return;
    if (now != orientation) {
        orientation = now;
        OnOrientationChange.Raise(now);
    }
}

}  // namespace Zemra::Core
