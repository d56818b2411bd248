// Headless frames of the real game levels. Level 3 at its busiest: every human spawned, and every 2 s a
// blast knocks the whole population over so ragdolls are always in flight. Goal: under 1 ms median on
// one core. Crowds of 100 to 2000 humans on the same level's ground, at one density (500 in a circle of
// 18 m, the ground stretched to fit the bigger ones), walking and working, or all knocked over at once
// every 2 s. Goals: 500 knocked over under 8 ms median and 12 ms 99th percentile; each crowd costs at
// most 2.2 times the one half its size. Each case reports the median and the 99th percentile of the
// frame time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/World.h"
#include "engine/scene/SceneManager.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "humans/LevelStart.h"
#include "vocabulary/GameRecords.h"

namespace {

using namespace engine;

std::string AssetsDir() {
    const char* source = std::getenv("TITAN_SOURCE_DIR");
    return std::string(source ? source : TITAN_SOURCE_ROOT) + "/assets";
}

struct Level {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AssetLibrary> assets;
    std::unique_ptr<SceneManager> scenes;

    // `groundSide`: the whole ground is walkable, not just the level's strip, and at least this wide
    // (room for a big crowd); 0 keeps the level as it is.
    explicit Level(const std::string& name, float groundSide = 0) {
        log::SetConsoleLevel(LogLevel::Warning);
        app::RegisterAllClasses(ClassRegistry::Global());
        EngineOptions options;
        options.headless = true;
        options.seed = 7;
        LoadProjectSettings(AssetsDir() + "/project.json", options.project);
        engine = std::make_unique<Engine>(std::move(options));
        assets = std::make_unique<AssetLibrary>(AssetsDir());
        scenes = std::make_unique<SceneManager>(*engine, *assets);
        Scene* scene = scenes->LoadScene(name, LoadSceneMode::Single);
        if (scene) {
            scenes->SetActiveScene(scene);
            if (groundSide > 0) {
                for (NavMeshSurface* surface : scene->FindObjectsOfType<NavMeshSurface>()) {
                    surface->size = Vec3(10, 0, 10);
                    surface->center = Vec3(0);
                    SceneObject& ground = *surface->Object();
                    const float scale = std::max(ground.LocalScale().x, groundSide / 10);
                    ground.SetLocalScale({scale, ground.LocalScale().y, scale});
                }
            }
            NavMesh::BakeScene(*scene);
        }
        engine->RunFrames(1);
    }
    ~Level() {
        scenes.reset();
        engine.reset();
    }
    game::HumansController* Humans() const { return game::HumansController::Instance(); }
    // Knocks every human over from below the centre of the settlement; `reach` scales the blast with
    // the crowd, so every human of a bigger crowd flies as far as in the crowd of 500.
    void Blast(float reach = 1) const {
        game::CollisionInfo info;
        info.Force = 3000;
        info.Radius = 30 * reach;
        info.ContactPoint = Vec3(0, -2, 4 * reach);
        for (game::Human* h : Humans()->Humans()) {
            if (h && h->IsAlive())
                h->ApplyCollision(info);
        }
    }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Not inlined, so `valgrind --tool=callgrind --toggle-collect=*TimedFrame*` counts the measured frames alone.
[[gnu::noinline]] double TimedFrame(Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Level3Busiest(benchmark::State& state) {
    Level level("Level3");
    if (!level.Humans()) {
        state.SkipWithError("Level3 has no population");
        return;
    }
    game::LevelStartEvents::OnLevelInitialized.Raise();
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
    game::LevelStartEvents::OnLevelInitialized.Raise();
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
