#pragma once
// What one run of the game needs next to the engine, made in the right order: the project settings, the
// device services, the assets and the scene manager, and the level flow's services. Both the window and
// the headless runner start the game through it.

#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/TapScript.h"
#include "engine/core/Event.h"

namespace engine {
class Engine;
class Platform;
class AssetLibrary;
class SceneManager;
class Scene;
class AssetCatalog;
}  // namespace engine

namespace Zemra::Core {
class ProjectContext;
}

namespace tools {
class Bot;
class ReplayRecorder;
class ReplayPlayer;
}  // namespace tools

namespace app {

class GameSession {
public:
    GameSession(const Options& options, bool headless);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False (logged) when the project file or the assets folder cannot be read.
    bool Ok() const { return ok_; }
    engine::Engine& Engine() { return *engine_; }

    // Loads the start-up scene (build index 0), whose core loader shows the publisher's splash (windowed;
    // "startup.publisher_splash" switches it), runs the start-up waiters and hands over to the game scene
    // (build index 1), which starts the level flow. When the game scene has loaded, --level, --scene and
    // the tap script apply to it: tap frames count from the game scene's first frame (frame 1), however
    // long the start-up took. False (logged) when the start-up scene cannot be built or the tap script
    // cannot be read.
    bool StartGame();
    // Once per frame from the runner: the debug switches ("debug.win_level_after_frames": every level is
    // won that many frames after its scene loaded; "debug.screen": the first time the main screen shows,
    // go to that screen instead, e.g. LevelResultScreen) and the taps of the next frame (--taps). With
    // "debug.level_scene" every level loads that scene instead (--set debug.level_scene=Sandbox).
    void AfterFrame();
    // A one-line JSON summary of the run: frames, time, objects and the level counters.
    std::string Summary() const;
    // With --replay: the recording's last frame has run or the world left it; the runner stops then.
    bool ReplayDone() const;
    // Ends the run's tools: writes the --record file, reports the --replay check. The program's exit
    // code: 1 when the file could not be written or the replay did not follow its recording.
    int Finish();
    // Taps the automatic player made (`titan bot`).
    int BotTaps() const;
    // The start-up could not hand over to the game (logged; the runners end with status 1).
    bool StartupFailed() const { return !startupError_.empty(); }
    const std::string& StartupError() const { return startupError_; }
    // Why a level could not be loaded, or empty (a headless run stops on it with a failing status).
    const std::string& LevelLoadError() const { return levelLoadError_; }

private:
    void OnGameSceneLoaded(engine::Scene& scene);
    void NoteFirstInteractiveFrame();

    Options options_;
    bool ok_ = false;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<engine::AssetCatalog> catalog_;
    std::unique_ptr<Zemra::Core::ProjectContext> context_;
    engine::ScopedConnection bakeOnLoad_;
    engine::ScopedConnection gameSceneLoaded_;
    engine::ScopedConnection startupFailed_;
    std::unique_ptr<tools::ReplayRecorder> recorder_;
    std::unique_ptr<tools::ReplayPlayer> replay_;
    std::unique_ptr<tools::Bot> bot_;
    std::string startupError_;
    // When the game scene came (its first frame is tap frame 1), and when the player could first act.
    uint64_t gameStartFrame_ = 0;
    bool interactive_ = false;
    std::chrono::steady_clock::time_point startedAt_;
    engine::ScopedConnection levelLoadFailed_;
    std::string levelLoadError_;
    int winAfterFrames_ = 0;
    TapScript taps_;
    std::string debugScreen_;
    const void* watchedLevel_ = nullptr;
    uint64_t levelSeenAtFrame_ = 0;
};

}  // namespace app
