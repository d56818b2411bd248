#include "app/GameSession.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetCatalog.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "flow/ApplicationController.h"
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/CoreLoader.h"
#include "humans/Human.h"
#include "humans/HumansController.h"
#include "screens/SplashScreen.h"
#include "titan/TitanController.h"
#include "tools/Bot.h"
#include "tools/Replay.h"
#include "tools/ReplaySession.h"
#include "vocabulary/FlowEvents.h"
#include "world/InteractableObject.h"
#include "world/trees/TreesController.h"

namespace app {

namespace {
constexpr int kStartupSceneIndex = Zemra::Core::CoreLoader::STARTUP_SCENE_INDEX;
constexpr int kGameSceneIndex = Zemra::Core::CoreLoader::GAME_SCENE_INDEX;
}  // namespace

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
    // Templates addressed by id (the framework's panels).
    catalog_ = std::make_unique<engine::AssetCatalog>(*engine_, *assets_);
    game::FlowServices::SetRemote(&platform_->Remote());
    // Every level brings its walkable ground; the nav mesh is baked (or read from its cache) as it loads.
    bakeOnLoad_ = scenes_->SceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadSceneMode) { engine::NavMesh::BakeScene(scene); });
    gameSceneLoaded_ = scenes_->SceneLoaded.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.BuildIndex() == kGameSceneIndex)
            OnGameSceneLoaded(scene);
    });
    startupFailed_ = Zemra::Core::CoreLoader::OnStartupFailed.Subscribe(
        [this](const std::string& why) { startupError_ = why; });
    winAfterFrames_ = engine::GlobalSettings().GetInt("debug.win_level_after_frames", 0);
    if (!options.record.empty()) {
        tools::Replay header;
        header.seed = engine_->Seed();  // the seed actually used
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
    if (options.mode == Mode::Bot) {
        tools::BotOptions bot;
        bot.idle = options.bot.idle;
        bot.playOn = options.bot.games != 1;
        bot_ = std::make_unique<tools::Bot>(*engine_, bot);
    }
    debugScreen_ = engine::GlobalSettings().GetString("debug.screen");
    // The project-wide container, arranged by the framework and filled before any scene loads; scenes
    // loaded from here on are injected from it.
    context_ = std::make_unique<Zemra::Core::ProjectContext>(scenes_.get());
    if (ok_) {
        Zemra::Core::CoreLoadingInstaller::ProjectContextRegistration(*context_);
        context_->Install();
    }
}

GameSession::~GameSession() {
    bot_.reset();
    replay_.reset();
    recorder_.reset();
    game::FlowServices::SetRemote(nullptr);
    // The scenes go before the services their components may still call, and those before the engine's
    // objects they hold are freed.
    engine_.reset();
    context_.reset();
}

bool GameSession::StartGame() {
    if (!ok_)
        return false;
    if (!options_.taps.empty() && !replay_ && !taps_.Load(options_.taps))
        return false;
    startedAt_ = std::chrono::steady_clock::now();
    engine::Scene* startup = scenes_->LoadScene(kStartupSceneIndex, engine::LoadSceneMode::Single);
    if (!startup) {
        engine::log::Error("The start-up scene could not be loaded");
        return false;
    }
    // The loader starts in the first frame; before that its splash can still be switched.
    if (auto* loader = engine_->FindObjectOfType<Zemra::Core::CoreLoader>()) {
        // Headless runs have no one to show the splash to: they go straight to the loading stages.
        const engine::Settings& settings = engine::GlobalSettings();
        loader->SetUseMaltrexLoadings(settings.GetBool("startup.publisher_splash", !engine_->Headless()));
    } else {
        engine::log::Error("The start-up scene has no core loader");
        return false;
    }
    return true;
}

void GameSession::OnGameSceneLoaded(engine::Scene&) {
    gameStartFrame_ = engine_->GetTime().frameCount;
    if (game::ApplicationController* app = game::ApplicationController::Instance()) {
        levelLoadFailed_ = app->LevelLoadFailed.Subscribe([this](const std::string& why) {
            if (levelLoadError_.empty())
                levelLoadError_ = why;
        });
    }
    if (options_.level) {
        if (game::LevelController* level = game::LevelController::Instance())
            level->SetStartLevel(*options_.level);
    }
    std::string scene = options_.scene;
    if (scene.empty())
        scene = engine::GlobalSettings().GetString("debug.level_scene");
    if (!scene.empty()) {
        if (game::LevelController* level = game::LevelController::Instance())
            level->SetDebugLevelName(scene);
    }
    // The game's own splash covers the screens for its first seconds; like the publisher's, it plays
    // only where someone watches, unless told ("startup.game_splash"): not in headless runs, and not in
    // runs that play a tap script, whose first taps are for the main screen.
    // (A replay carries the choice of its recording, which is a setting of the replay.)
    const bool watched = !engine_->Headless() && options_.taps.empty() && !replay_ && !bot_;
    const bool gameSplash = engine::GlobalSettings().GetBool("startup.game_splash", watched);
    if (!gameSplash) {
        if (auto* splash = engine_->FindObjectOfType<Misc::SplashScreen>())
            splash->Object()->SetActive(false);
    }
    if (recorder_)
        recorder_->AddSetting(std::string("startup.game_splash=") + (gameSplash ? "true" : "false"));
    // This frame is the game scene's first: script frame 1, and so for replays.
    taps_.SetOrigin(gameStartFrame_ - 1);
    if (recorder_)
        recorder_->GameSceneLoaded(gameStartFrame_ - 1);
    if (replay_)
        replay_->GameSceneLoaded(gameStartFrame_ - 1);
}

void GameSession::NoteFirstInteractiveFrame() {
    if (interactive_)
        return;
    const game::ScreenType screen = game::FlowServices::Screens().CurrentScreen();
    if (screen != game::ScreenType::MainScreen && screen != game::ScreenType::GameScreen)
        return;
    // The game's own splash keeps taps off the screens while it covers them.
    // (Asked every frame until then, so the splash's own handle rather than a walk over the scene.)
    if (const Misc::SplashScreen* splash = Misc::SplashScreen::Instance();
        splash && splash->IsActiveAndEnabled())
        return;
    interactive_ = true;
    const Zemra::Core::CoreLoader* loader = Zemra::Core::CoreLoader::Instance();
    const bool splash = loader && loader->UseMaltrexLoadings();
    // Windowed, the wall clock from the window's opening (the start-up scene loads right after it);
    // headless, the simulated clock.
    const double seconds =
        engine_->Headless()
            ? engine_->GetTime().realtimeSinceStartup
            : std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    char line[200];
    std::snprintf(line, sizeof line,
                  "Start-up: the first interactive frame came %.2f s after the start (frame %llu; %s)",
                  seconds, static_cast<unsigned long long>(engine_->GetTime().frameCount),
                  splash ? "with the publisher's splash" : "without a splash");
    engine::log::Info(line);
}

void GameSession::AfterFrame() {
    NoteFirstInteractiveFrame();
    if (recorder_)
        recorder_->AfterFrame();
    if (replay_)
        replay_->AfterFrame();
    else
        taps_.QueueNext(*engine_);
    if (bot_)
        bot_->AfterFrame();
    if (!debugScreen_.empty() &&
        game::FlowServices::Screens().CurrentScreen() == game::ScreenType::MainScreen) {
        game::ScreenType screen{};
        if (engine::EnumFromName(debugScreen_, screen)) {
            engine::log::Info("Debug: go to " + debugScreen_);
            game::FlowServices::Screens().GoToScreen(screen);
        } else {
            engine::log::Error("Debug: \"" + debugScreen_ + "\" in debug.screen is no screen type");
        }
        debugScreen_.clear();
    }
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
    if (const game::PlayerController* player = game::PlayerController::Instance()) {
        summary["coins"] = player->Money();
        summary["soundOn"] = player->SoundOn();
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
    // Only levels with trees say so, so that the summaries of the others stay as they were.
    if (const game::TreesController* trees = game::TreesController::Instance())
        summary["treesDestroyed"] = trees->GetTreesDestroyedCount();
    if (const engine::Scene* active = scenes_->GetActiveScene())
        summary["scene"] = active->Name();
    summary["screen"] = std::string(engine::EnumName(game::FlowServices::Screens().CurrentScreen()));
    if (!startupError_.empty())
        summary["startupError"] = startupError_;
    return summary.dump();
}

}  // namespace app
