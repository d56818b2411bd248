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
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "titan/TitanController.h"
#include "tools/Bot.h"
#include "tools/Replay.h"
#include "tools/ReplaySession.h"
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
    if (!options.record.empty()) {
        tools::Replay header;
        header.seed = options.seed;
        header.level = options.level;
        header.scene = options.scene;
        // What changes the game goes with the recording; where its saves live does not.
        for (const std::string& setting : options.settings) {
            if (setting.rfind("data_folder=", 0) != 0)
                header.settings.push_back(setting);
        }
        recorder_ = std::make_unique<tools::ReplayRecorder>(*engine_, std::move(header), options.record);
    }
    if (options.replayData)
        replay_ = std::make_unique<tools::ReplayPlayer>(*engine_, *options.replayData);
    if (options.mode == Mode::Bot && !options.bot.idle)
        bot_ = std::make_unique<tools::Bot>(*engine_);
    // Replays count frames from the game scene's load, whatever start-up came before it.
    gameSceneLoaded_ = scenes_->SceneLoaded.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
        if (&scene != scenes_->GetSceneByBuildIndex(kGameSceneIndex))
            return;
        if (recorder_)
            recorder_->GameSceneLoaded();
        if (replay_)
            replay_->GameSceneLoaded();
    });
}

GameSession::~GameSession() {
    gameSceneLoaded_ = engine::ScopedConnection();
    bot_.reset();
    replay_.reset();
    recorder_.reset();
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
    if (!options_.taps.empty() && !replay_) {
        if (!taps_.Load(options_.taps))
            return false;
        taps_.QueueNext(*engine_);
    }
    return true;
}

void GameSession::AfterFrame() {
    if (recorder_)
        recorder_->AfterFrame();
    if (replay_)
        replay_->AfterFrame();
    else
        taps_.QueueNext(*engine_);
    if (bot_)
        bot_->AfterFrame();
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

bool GameSession::ReplayDone() const {
    return replay_ && replay_->Done();
}

int GameSession::Finish() {
    int code = 0;
    if (recorder_ && !recorder_->Finish())
        code = 1;
    recorder_.reset();
    if (replay_) {
        replay_->Report();
        if (replay_->Failed() || !replay_->Done())
            code = 1;
    }
    return code;
}

int GameSession::BotTaps() const {
    return bot_ ? bot_->Taps() : 0;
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
