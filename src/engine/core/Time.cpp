/*
 * Answers static time and screen queries from the state held by the current engine, looked up anew
 * on each call, so switching engines switches clocks.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& State() {
    return Engine::Current().GetTime();
}
}  // namespace

int Screen::Width() {
    return Engine::Current().GetScreen().width;
}
int Screen::Height() {
    return Engine::Current().GetScreen().height;
}
float Screen::Dpi() {
    return Engine::Current().GetScreen().dpi;
}

// Inside a fixed step this is the step length, 0.02 by default, however long the frame took.
float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
// Switches together with DeltaTime, so inside a fixed step both describe that step.
double Time::TimeSinceStart() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() {
    return State().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return State().realtimeSinceStartup;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::TimeScale() {
    return State().timeScale;
}
// A negative scale is stored as 0: -0.5 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) {
    State().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::FrameCount() {
    return State().frameCount;
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

}  // namespace engine
