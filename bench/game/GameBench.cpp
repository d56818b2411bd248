// Headless frames of the real game levels. Level 3 at its busiest: every human spawned, and every 2 s a
// blast knocks the whole population over so ragdolls are always in flight. Goal: under 1 ms median on
// one core. Crowds of 100 to 2000 humans on the same level's ground, at one density (500 in a circle of
// 18 m, the ground stretched to fit the bigger ones), walking and working, or all knocked over at once
// every 2 s. Goals: 500 knocked over under 8 ms median and 12 ms 99th percentile; each crowd costs at
// most 2.2 times the one half its size. Each case reports the median and the 99th percentile of the
// frame time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/World.h"
#include "humans/HumansController.h"
#include "vocabulary/GameScreenEvents.h"

namespace {

using namespace engine;
using namespace bench_game;

void BM_Level3Busiest(benchmark::State& state) {
    Level level("Level3");
    if (!level.Humans()) {
        state.SkipWithError("Level3 has no population");
        return;
    }
    game::GameScreenEvents::OnLevelInitialized.Raise();
    level.engine->RunFrames(60 * 15);  // the spawn duration: everyone is out
    state.counters["humans"] = static_cast<double>(level.Humans()->HumanListSize());
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0)
            level.Blast();
        ms.push_back(TimedFrame(*level.engine));
    }
    Report(state, ms);
}
BENCHMARK(BM_Level3Busiest)->Iterations(600)->Unit(benchmark::kMillisecond);

// The physics world's broadphase pairs and contact manifolds, per human, at the end of the run.
void PhysicsCounters(benchmark::State& state, Engine& engine, double humans) {
    btDiscreteDynamicsWorld& world = physics_internal::World::Of(engine).Dynamics();
    state.counters["pairs_per_human"] = world.getPairCache()->getNumOverlappingPairs() / humans;
    state.counters["manifolds_per_human"] = world.getDispatcher()->getNumManifolds() / humans;
}

constexpr int kCrowdDensityCount = 500;    // humans ...
constexpr float kCrowdDensityRadius = 18;  // ... in a circle this wide

void BM_Crowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool knockedOver = state.range(1) != 0;
    const float reach = std::sqrt(static_cast<float>(count) / kCrowdDensityCount);
    const float radius = kCrowdDensityRadius * reach;
    Level level("Level3", 2 * radius + 4);
    if (!level.Humans()) {
        state.SkipWithError("Level3 has no population");
        return;
    }
    game::GameScreenEvents::OnLevelInitialized.Raise();
    Random& random = level.engine->GetRandom();
    const game::HumanType kinds[] = {game::HumanType::Human, game::HumanType::HumanSpear,
                                     game::HumanType::HumanBow, game::HumanType::HumanShield};
    for (int i = 0; i < count; ++i) {
        const Vec2 p = random.InsideUnitCircle() * radius;
        level.Humans()->CreateHuman(kinds[i % 4], Vec3(p.x, 0, p.y));
    }
    level.engine->RunFrames(60);
    const double humans = static_cast<double>(level.Humans()->HumanListSize());
    state.counters["humans"] = humans;
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        if (knockedOver && frame % 120 == 0)
            level.Blast(reach);
        ++frame;
        ms.push_back(TimedFrame(*level.engine));
    }
    Report(state, ms);
    PhysicsCounters(state, *level.engine, humans);
}
// Second argument 0: the crowd walks and works; 1: a blast every 2 s knocks all of it over.
BENCHMARK(BM_Crowd)
    ->ArgNames({"humans", "knocked"})
    ->ArgsProduct({{100, 250, 500, 1000, 2000}, {0, 1}})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
