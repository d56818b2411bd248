#pragma once
// Recording a game as it is played, and playing a recording back while checking that the world follows
// it. Both count frames from the frame the game scene loaded in (GameSceneLoaded), so the start-up before
// it may change length without moving a tap; frame 1 is the game scene's first, as in tap scripts.
//
// The recorder reads the pointer events waiting for each frame's input phase, whoever queued them (a
// window's clicks, a tap script, the automatic player), and the world's fingerprint after every 60th
// frame. The player queues the recorded events for the frames they were delivered in and compares the
// fingerprints: the first that differs ends the replay as failed, with its frame.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "tools/Replay.h"

namespace engine {
class Engine;
}

namespace tools {

class ReplayRecorder {
public:
    // `header` carries how the game was started (seed, level, scene, settings).
    ReplayRecorder(engine::Engine& engine, Replay header, std::string path);

    // `origin`: the frame before the game scene's first, so that its first frame is replay frame 1.
    void GameSceneLoaded(uint64_t origin);
    // A choice the run made from its circumstances (a window, a script) that its replay must make too.
    void AddSetting(const std::string& keyValue) { replay_.settings.push_back(keyValue); }
    void AfterFrame();
    // Writes the file: false (logged) when it cannot be written.
    bool Finish();

private:
    int64_t FrameNow() const;

    engine::Engine& engine_;
    Replay replay_;
    std::string path_;
    std::optional<uint64_t> origin_;
    engine::ScopedConnection readInput_;
};

class ReplayPlayer {
public:
    ReplayPlayer(engine::Engine& engine, Replay replay);

    void GameSceneLoaded(uint64_t origin);
    // Checks the fingerprint of the frame that just ran and queues the next frame's events.
    void AfterFrame();
    // The recording's last frame has run, or a fingerprint differed.
    bool Done() const { return done_; }
    bool Failed() const { return failed_; }
    // Logs the outcome: how many checks passed, or where the world went its own way.
    void Report() const;

private:
    int64_t FrameNow() const;
    void QueueFrame(int64_t frame);

    engine::Engine& engine_;
    Replay replay_;
    std::optional<uint64_t> origin_;
    size_t nextInput_ = 0;
    size_t nextHash_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int64_t failedAt_ = 0;
    uint64_t gotHash_ = 0;
};

}  // namespace tools
