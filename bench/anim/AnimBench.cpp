// Per-frame cost of animators and tweens: 200 animators with looping events, 1000 float tweens.

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;
using namespace engine::anim;

// Builds a whole scene or set of tweens before the benchmark loop and then times engine.Frame()
// inside it, so setup stays out of the numbers. In the first case 200 objects share one
// controller, and each has a Counter beside its Animator to receive the clip events. In the
// second, the tweens read and write a vector through raw pointers.
struct Counter : Behaviour, IAnimationEventReceiver {
    TITAN_CLASS(Counter)
public:
    int count = 0;
    bool OnAnimationEvent(const AnimationEvent&) override {
        ++count;
        return true;
    }
};

// Act lists no events of its own and goes back to Walk through its exit time, so one Go trigger is
// enough for a round trip.
constexpr const char* kWalk = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "states": [
    {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.1, "function": "Foot"}, {"time": 0.35, "function": "Foot"}],
     "transitions": [{"to": "Act", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "Act", "length": 0.3, "transitions": [{"to": "Walk", "hasExitTime": true, "exitTime": 1}]}
  ]})";

void BM_Animators200(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.CreateScene("Bench", 0);
    engine.SetActiveScene(&scene);
    auto controller = AnimatorLibrary::Global().AddFromText("BenchWalk", kWalk).controller;
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = engine.CreateObject("Human", nullptr, &scene);
        o->AddComponent<Counter>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Frames 30, 60, 90 and so on pick the animator, so frame 210 triggers index 10.
        if (++frame % 30 == 0)
            animators[frame % animators.size()]->SetTrigger("Go");
        engine.Frame();
    }
}
BENCHMARK(BM_Animators200);

void BM_Tweens1000(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.CreateScene("Bench", 0);
    engine.SetActiveScene(&scene);
    std::vector<float> values(1000, 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        // The vector already has its full size here; growing it later would leave these pointers
        // dangling.
        float* v = &values[i];
        Tweens::To(
            engine, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutCubic);
    }
    for (auto _ : state)
        engine.Frame();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweens1000);

}  // namespace
