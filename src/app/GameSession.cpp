#include "app/GameSession.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "flow/ApplicationController.h"
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "titan/TitanController.h"
#include "vocabulary/FlowEvents.h"
#include "world/InteractableObject.h"

namespace app {

namespace {
constexpr int kGameSceneIndex = 1;
}

GameSession::GameSession(const Options& options, bool headless) : options_(options) {
    RegisterAllClasses(engine::ClassRegistry::Global());
    engine::EngineOptions engineOptions;
    engineOptions.headless = headless;
    engineOptions.seed = options.seed;
    // Logged so that any run can be played again exactly.
    engine::log::Info("Seed " + std::to_string(options.seed) +
                      (options.seedFromEntropy
                           ? " (fresh; replay with --seed " + std::to_string(options.seed) + ")"
                           : std::string()));
    ok_ = engine::LoadProjectSettings(options.assets + "/project.json", engineOptions.project);
    engine_ = std::make_unique<engine::Engine>(std::move(engineOptions));
    platform_ = std::make_unique<engine::Platform>(*engine_, engine::GlobalSettings());
    assets_ = std::make_unique<engine::AssetLibrary>(options.assets);
    // State machines are read from the same assets folder as everything else.
    engine::anim::AnimatorLibrary::Global().SetAssetsRoot(options.assets);
    scenes_ = std::make_unique<engine::SceneManager>(*engine_, *assets_);
    game::FlowServices::SetRemote(&platform_->Remote());
    // Every level brings its walkable ground; the nav mesh is baked (or read from its cache) as it loads.
    bakeOnLoad_ = scenes_->SceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadSceneMode) { engine::NavMesh::BakeScene(scene); });
    winAfterFrames_ = engine::GlobalSettings().GetInt("debug.win_level_after_frames", 0);
}

GameSession::~GameSession() {
    game::FlowServices::SetRemote(nullptr);
    // The scenes go before the services their components may still call.
    engine_.reset();
}

bool GameSession::StartGame() {
    if (!ok_)
        return false;
    engine::Scene* game = scenes_->LoadScene(kGameSceneIndex, engine::LoadSceneMode::Single);
    if (!game) {
        engine::log::Error("The game scene could not be loaded");
        return false;
    }
    if (game::ApplicationController* app = game::ApplicationController::Instance()) {
        levelLoadFailed_ = app->LevelLoadFailed.Subscribe([this](const std::string& why) {
            if (levelLoadError_.empty())
                levelLoadError_ = why;
        });
    }
    if (options_.level) {
        if (game::LevelController* level = game::LevelController::Instance()) {
            level->SetStartLevel(*options_.level);
        }
    }
    std::string scene = options_.scene;
    if (scene.empty())
        scene = engine::GlobalSettings().GetString("debug.level_scene");
    if (!scene.empty()) {
        if (game::LevelController* level = game::LevelController::Instance())
            level->SetDebugLevelName(scene);
    }
    if (!options_.taps.empty()) {
        if (!taps_.Load(options_.taps))
            return false;
        taps_.QueueNext(*engine_);
    }
    return true;
}

void GameSession::AfterFrame() {
    taps_.QueueNext(*engine_);
    // Stands in for the last human falling, for soak runs and crash tests.
    if (winAfterFrames_ <= 0)
        return;
    const game::GameController* level = game::GameController::Instance();
    if (!level)
        return;
    const uint64_t frame = engine_->GetTime().frameCount;
    if (level != watchedLevel_) {
        watchedLevel_ = level;
        levelSeenAtFrame_ = frame;
    }
    if (frame == levelSeenAtFrame_ + static_cast<uint64_t>(winAfterFrames_)) {
        engine::log::Info("Debug: the level is won");
        game::FlowEvents::OnAllHumansDestroyed.Raise(game::DestroyedTarget{});
    }
}

std::string GameSession::Summary() const {
    nlohmann::ordered_json summary;
    summary["frames"] = engine_->GetTime().frameCount;
    summary["seconds"] = engine_->GetTime().time;
    summary["objects"] = engine_->LiveObjectCount();
    summary["seed"] = options_.seed;
    if (const game::LevelController* level = game::LevelController::Instance()) {
        summary["level"] = level->CurrentLevel();
        summary["locationId"] = level->CurrentLocationId();
        summary["locationLevel"] = level->CurrentLocationLevel();
    }
    if (const game::TitanController* titan = game::TitanController::Instance()) {
        summary["titanHealth"] = titan->CurrentHealth();
        summary["titanBusy"] = titan->IsBusy();
        summary["titanHolds"] = titan->TakenObject() ? titan->TakenObject()->Object()->Name() : "";
    }
    if (const game::HumansController* humans = game::HumansController::Instance()) {
        // Who still keeps the level from being won, and where: what a level's author asks first.
        nlohmann::ordered_json left = nlohmann::ordered_json::array();
        for (const game::Human* human : humans->Humans()) {
            if (!human || !human->Object())
                continue;
            const engine::Vec3 p = human->Object()->Position();
            auto rounded = [](float v) {
                return std::round(static_cast<double>(v) * 10) / 10;
            };
            left.push_back({{"kind", std::string(engine::EnumName(human->GetHumanType()))},
                            {"at", {rounded(p.x), rounded(p.y), rounded(p.z)}}});
        }
        summary["humansLeft"] = std::move(left);
    }
    if (const engine::Scene* active = scenes_->GetActiveScene())
        summary["scene"] = active->Name();
    summary["screen"] = std::string(engine::EnumName(game::FlowServices::Screens().CurrentScreen()));
    return summary.dump();
}

}  // namespace app
