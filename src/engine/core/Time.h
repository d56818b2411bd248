#pragma once
// Time as game code reads it. Game time is scaled and advances by the frame's delta; inside a fixed step
// DeltaTime() is the fixed step. Real time is unscaled; in headless runs it is simulated (one fixed frame
// time per frame), so equal seeds and inputs give equal runs.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;      // scaled game time at the start of this frame
    float deltaTime = 0;  // scaled frame delta
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;  // scaled time of the last fixed step
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as possible (windowed runs wait for vsync)
    bool inFixedStep = false;
};

// Static facade over the current engine's clock.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();  // scaled game time (the "time" of the frame)
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// Where real time comes from: the steady clock in windowed runs, a simulated one in headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds
};

// Real time that advances by exactly one step per reading: headless runs and screenshots, so the same
// command gives the same run.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override {
        const double t = now_;
        now_ += step_;
        return t;
    }

private:
    double step_;
    double now_ = 0;
};

}  // namespace engine
