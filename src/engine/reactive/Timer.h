#pragma once
// One-shot timers and per-frame work driven by the engine's frame (its simulate phase, after the routines),
// so they follow the headless clock in tests. Game-time timers follow the scaled time and stop while it
// stands still; real-time timers follow the unscaled clock. A timer started during a frame counts from the
// time of that frame and fires in the first frame at or after its due time, never inside the start call.
// Disposing before it fires cancels it.

#include <cstdint>
#include <functional>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"

namespace engine {

class Engine;

enum class TimerClock { Game, Real };

// Calls `fire` once after `seconds`. `engine` defaults to Engine::Current().
Disposable StartTimer(double seconds, std::function<void()> fire, TimerClock clock = TimerClock::Game,
                      Engine* engine = nullptr);

// A stream that yields 0 once, `seconds` after each subscription, then completes.
Observable<int64_t> Timer(double seconds, TimerClock clock = TimerClock::Game, Engine* engine = nullptr);

// Calls `work` once every frame until disposed.
Disposable EveryUpdate(std::function<void()> work, Engine* engine = nullptr);

}  // namespace engine
