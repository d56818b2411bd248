// Resuming live routines: one frame of the engine with N routines that each wait one frame.

#include <benchmark/benchmark.h>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    TITAN_CLASS(Host)
};

Routine Tick(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

void BM_FrameWithLiveRoutines(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("Bench");
    int counter = 0;
    auto* host = engine.CreateObject("Host")->AddComponent<Host>();
    for (int64_t i = 0; i < state.range(0); ++i)
        host->StartRoutine(Tick(&counter));
    for (auto _ : state)
        engine.Frame();
    state.counters["resumes/frame"] = static_cast<double>(counter) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithLiveRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
