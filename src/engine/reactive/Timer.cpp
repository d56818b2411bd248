#include "engine/reactive/Timer.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {

double Now(const Engine& engine, TimerClock clock) {
    const TimeState& t = engine.GetTime();
    return clock == TimerClock::Game ? t.time : t.realtimeSinceStartup;
}

}  // namespace

Disposable StartTimer(double seconds, std::function<void()> fire, TimerClock clock, Engine* engine) {
    Engine& e = engine ? *engine : Engine::Current();
    struct State {
        Connection phase;
        std::function<void()> fire;
    };
    auto state = std::make_shared<State>();
    state->fire = std::move(fire);
    const double due = Now(e, clock) + std::max(0.0, seconds);
    const uint64_t startFrame = e.GetTime().frameCount;
    Engine* ep = &e;
    // The frame's entry owns the state, so a timer runs even if its Disposable is dropped; leaving the
    // frame (fired or disposed) frees it.
    state->phase = e.Schedule(FrameStep::Timers, [s = state, ep, due, clock, startFrame] {
        // Small tolerance: a due time that is a sum of frame times lands on the frame it names.
        if (ep->GetTime().frameCount == startFrame || Now(*ep, clock) + 1e-9 < due)
            return;
        s->phase.Disconnect();
        auto fire = std::move(s->fire);
        s->fire = nullptr;
        if (fire)
            fire();
    });
    return Disposable([state] {
        state->phase.Disconnect();
        state->fire = nullptr;
    });
}

Observable<int64_t> Timer(double seconds, TimerClock clock, Engine* engine) {
    return Observable<int64_t>([seconds, clock, engine](Observable<int64_t>::OnNext onNext,
                                                        Observable<int64_t>::OnCompleted onCompleted) {
        return StartTimer(
            seconds,
            [onNext, onCompleted] {
                if (onNext)
                    onNext(0);
                if (onCompleted)
                    onCompleted();
            },
            clock, engine);
    });
}

Disposable EveryUpdate(std::function<void()> work, Engine* engine) {
    Engine& e = engine ? *engine : Engine::Current();
    auto work_ = std::make_shared<std::function<void()>>(std::move(work));
    Connection phase = e.Schedule(FrameStep::Timers, [work_] {
        if (*work_)
            (*work_)();
    });
    return Disposable([phase, work_]() mutable {
        phase.Disconnect();
        *work_ = nullptr;
    });
}

}  // namespace engine
