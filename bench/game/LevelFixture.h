#pragma once
// A real game level loaded for a benchmark (headless on the fixed 1/60 s clock, or drawn in a window),
// with the level's humans at hand, and the frame timing the game benchmarks share.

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
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneManager.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "vocabulary/GameRecords.h"

namespace bench_game {

using namespace engine;

inline std::string AssetsDir() {
    const char* source = std::getenv("TITAN_SOURCE_DIR");
    return std::string(source ? source : TITAN_SOURCE_ROOT) + "/assets";
}

struct Level {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AssetLibrary> assets;
    std::unique_ptr<SceneManager> scenes;

    // `groundSide`: the whole ground is walkable, not just the level's strip, and at least this wide
    // (room for a big crowd); 0 keeps the level as it is.
    // `headless` false: the engine draws (open a window on it before the first frame).
    explicit Level(const std::string& name, float groundSide = 0, bool headless = true) {
        log::SetConsoleLevel(LogLevel::Warning);
        app::RegisterAllClasses(ClassRegistry::Global());
        EngineOptions options;
        options.headless = headless;
        options.seed = 7;
        LoadProjectSettings(AssetsDir() + "/project.json", options.project);
        engine = std::make_unique<Engine>(std::move(options));
        if (!headless)
            engine->SetClock(std::make_unique<FixedStepClock>());  // 1/60 s a frame, as headless runs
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
        if (headless)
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

// The `p` quantile (0.5: the median) of frame times in milliseconds.
inline double Percentile(std::vector<double> ms, double p) {
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * p))];
}

inline void Report(benchmark::State& state, const std::vector<double>& ms) {
    if (ms.empty())
        return;
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
}

// Not inlined, so `valgrind --tool=callgrind --toggle-collect=*TimedFrame*` counts the measured frames alone.
[[gnu::noinline]] inline double TimedFrame(Engine& engine) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench_game
