/*
 * Records a run's pointer events and world fingerprints by frame, then feeds them back and
 * compares. Neither class captures or replays anything until GameSceneLoaded sets the origin;
 * AfterFrame is then due after each frame. The recorder collects input inside the frame through a
 * scheduled callback, while the player works one frame ahead, queuing frame N+1's events once
 * frame N has run.
 */
#include "tools/ReplaySession.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "flow/LevelController.h"
#include "tools/WorldHash.h"

namespace tools {

namespace {

std::string Hex(uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

}  // namespace

// The scheduled callback holds `this`, so the recorder must stay at one address while readInput_
// is connected.
ReplayRecorder::ReplayRecorder(engine::Engine& engine, Replay header, std::string path)
    : engine_(engine), replay_(std::move(header)), path_(std::move(path)) {
    replay_.inputs.clear();
    replay_.hashes.clear();
    // Just before the UI drains them: everything the frame's input phase will deliver.
    readInput_ = engine_.Schedule(engine::FrameStep::Assets, [this] {
        if (!origin_)
            return;  // before the game scene there is nothing of the game to tap
        for (const engine::PointerEvent& event : engine_.Input().Pending())
            replay_.inputs.push_back({FrameNow(), event});
    });
}

// With origin 411, frame count 412 gives replay frame 1. Casting before subtracting lets a count
// below the origin come out negative instead of as a huge unsigned number.
int64_t ReplayRecorder::FrameNow() const {
    return static_cast<int64_t>(engine_.GetTime().frameCount) - static_cast<int64_t>(origin_.value_or(0));
}

void ReplayRecorder::GameSceneLoaded(uint64_t origin) {
    // The first load wins: a later one must not restart the numbering, which has to keep rising
    // through the recording.
    if (!origin_)
        origin_ = origin;
}

void ReplayRecorder::AfterFrame() {
    if (!origin_)
        return;
    const int64_t frame = FrameNow();
    replay_.endFrame = frame;
    // The level the game started at, once the level flow has read the saved progress: a replay starts
    // there in its own empty data folder.
    if (!replay_.level) {
        if (const game::LevelController* level = game::LevelController::Instance())
            replay_.level = level->CurrentLevel();
    }
    // Frame 0 also divides evenly by 60, hence the first test; fingerprints fall on 60, 120, 180.
    if (frame > 0 && frame % kReplayHashEvery == 0)
        replay_.hashes.push_back({frame, WorldStateHash(engine_)});
}

bool ReplayRecorder::Finish() {
    readInput_ = engine::ScopedConnection();
    if (!replay_.Write(path_))
        return false;
    engine::log::Info("Replay: recorded " + std::to_string(replay_.endFrame) + " frames and " +
                      std::to_string(replay_.inputs.size()) + " pointer events to " + path_);
    return true;
}

ReplayPlayer::ReplayPlayer(engine::Engine& engine, Replay replay)
    : engine_(engine), replay_(std::move(replay)) {}

int64_t ReplayPlayer::FrameNow() const {
    return static_cast<int64_t>(engine_.GetTime().frameCount) - static_cast<int64_t>(origin_.value_or(0));
}

void ReplayPlayer::GameSceneLoaded(uint64_t origin) {
    if (origin_)
        return;
    origin_ = origin;
    // The game scene's first frame is running: its input phase is still to come.
    QueueFrame(FrameNow());
}

// Relies on `inputs` being in rising frame order, since nextInput_ only moves forward. With events
// at frames 3, 5, 5 and nothing sent yet, QueueFrame(5) passes over the first and pushes the other
// two in recorded order.
void ReplayPlayer::QueueFrame(int64_t frame) {
    while (nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame < frame)
        ++nextInput_;  // a frame already gone by (the game scene came later than recorded)
    while (nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame == frame)
        engine_.Input().Push(replay_.inputs[nextInput_++].event);
}

void ReplayPlayer::AfterFrame() {
    if (done_ || !origin_)
        return;
    const int64_t frame = FrameNow();
    while (nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame < frame)
        ++nextHash_;
    if (nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame == frame) {
        const uint64_t hash = WorldStateHash(engine_);
        // On a mismatch nextHash_ stays on the entry that differed, because Report prints the
        // recorded value from there.
        if (hash != replay_.hashes[nextHash_].hash) {
            failed_ = true;
            done_ = true;
            failedAt_ = frame;
            gotHash_ = hash;
            return;
        }
        ++nextHash_;
    }
    // Tested after the fingerprint, so one recorded on the last frame is still compared.
    if (frame >= replay_.endFrame) {
        done_ = true;
        return;
    }
    QueueFrame(frame + 1);
}

// A mismatch sets done_ as well, so failed_ has to be tested first.
void ReplayPlayer::Report() const {
    if (failed_) {
        engine::log::Error("Replay: the world differs from the recording at frame " +
                           std::to_string(failedAt_) + " (recorded " + Hex(replay_.hashes[nextHash_].hash) +
                           ", replayed " + Hex(gotHash_) + ")");
    } else if (!done_) {
        engine::log::Error("Replay: the run stopped before the recording's end (frame " +
                           std::to_string(origin_ ? FrameNow() : 0) + " of " +
                           std::to_string(replay_.endFrame) + ")");
    } else {
        engine::log::Info("Replay: all " + std::to_string(replay_.endFrame) +
                          " frames follow the recording (" + std::to_string(nextHash_) + " checks)");
    }
}

}  // namespace tools
