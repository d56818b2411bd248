// Headless frames of the real game levels. Level 3 at its busiest: every human spawned, and every 2 s a
// blast knocks the whole population over so ragdolls are always in flight. Goal: under 1 ms median on
// one core. A stress scene of 500 humans on the same level: goal under 8 ms per frame. Each reports the
// median and the 99th percentile of the frame time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "engine/scene/SceneManager.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "vocabulary/GameRecords.h"
#include "vocabulary/GameScreenEvents.h"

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

    // `wholeGround`: the whole ground is walkable, not just the level's strip (room for a big crowd).
    explicit Level(const std::string& name, bool wholeGround = false) {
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
            if (wholeGround) {
                for (NavMeshSurface* surface : scene->FindObjectsOfType<NavMeshSurface>())
                    surface->size = Vec3(10, 0, 10);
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
    // Knocks every human over from below the centre of the settlement.
    void Blast() const {
        game::CollisionInfo info;
        info.Force = 3000;
        info.Radius = 30;
        info.ContactPoint = Vec3(0, -2, 4);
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

double TimedFrame(Engine& engine) {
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

void BM_FiveHundredHumans(benchmark::State& state) {
    Level level("Level3", true);
    if (!level.Humans()) {
        state.SkipWithError("Level3 has no population");
        return;
    }
    game::GameScreenEvents::OnLevelInitialized.Raise();
    Random& random = level.engine->GetRandom();
    const game::HumanType kinds[] = {game::HumanType::Human, game::HumanType::HumanSpear,
                                     game::HumanType::HumanBow, game::HumanType::HumanShield};
    for (int i = 0; i < 500; ++i) {
        const Vec2 p = random.InsideUnitCircle() * 18.0f;
        level.Humans()->CreateHuman(kinds[i % 4], Vec3(p.x, 0, p.y));
    }
    level.engine->RunFrames(60);
    state.counters["humans"] = static_cast<double>(level.Humans()->HumanListSize());
    std::vector<double> ms;
    int frame = 0;
    const bool blasts = state.range(0) != 0;
    for (auto _ : state) {
        if (blasts && frame % 120 == 0)
            level.Blast();
        ++frame;
        ms.push_back(TimedFrame(*level.engine));
    }
    Report(state, ms);
}
// 0: the 500 walk and work; 1: a blast every 2 s knocks all 500 over.
BENCHMARK(BM_FiveHundredHumans)->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
