#pragma once
// What one run of the game needs next to the engine, made in the right order: the project settings, the
// device services, the assets and the scene manager, and the level flow's services. Both the window and
// the headless runner start the game through it.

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
}  // namespace engine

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

    // Loads the game scene (build index 1), which starts the level flow; with --level, the flow starts at
    // that level. False (logged) when the scene cannot be built.
    bool StartGame();
    // Once per frame from the runner: the debug switches ("debug.win_level_after_frames": every level is
    // won that many frames after its scene loaded) and the taps of the next frame (--taps). With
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

private:
    Options options_;
    bool ok_ = false;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<engine::SceneManager> scenes_;
    engine::ScopedConnection bakeOnLoad_;
    engine::ScopedConnection gameSceneLoaded_;
    std::unique_ptr<tools::ReplayRecorder> recorder_;
    std::unique_ptr<tools::ReplayPlayer> replay_;
    std::unique_ptr<tools::Bot> bot_;
    int winAfterFrames_ = 0;
    TapScript taps_;
    const void* watchedLevel_ = nullptr;
    uint64_t levelSeenAtFrame_ = 0;
};

}  // namespace app
