#pragma once
// A recorded game: how it was started (seed, level, scene, settings) and every pointer event the game
// received, with the frame whose input phase delivered it, and the world's fingerprint every 60 frames.
// Frames count from the frame the game scene loaded in, so a longer or shorter start-up before it does
// not shift them.
//
// The file is text, one record a line (a line starting with '#' is a comment):
//
//   titan-replay 1
//   seed 7
//   level 3                      the level the game started at (absent: the saved progress)
//   scene Level3                 the level scene forced with --scene (absent: none)
//   set key=value                a --set of the recorded run, one line each
//   input 412 down 0 360 690     frame, down|up|move, pointer id, x, y (pixels from the bottom-left)
//   hash 60 9f1c0d2e3a4b5c6d     frame, fingerprint (WorldHash.h)
//   end 3000                     the last frame of the recording

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace tools {

inline constexpr int kReplayHashEvery = 60;

struct ReplayInput {
    int64_t frame = 0;
    engine::PointerEvent event;
};

struct ReplayHash {
    int64_t frame = 0;
    uint64_t hash = 0;
};

struct Replay {
    uint64_t seed = 1;
    std::optional<int> level;
    std::string scene;
    std::vector<std::string> settings;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayHash> hashes;
    int64_t endFrame = 0;

    std::string ToText() const;
    // Nothing, with `error` set to "line N: what", when the text is not a replay.
    static std::optional<Replay> FromText(const std::string& text, std::string& error);

    bool Write(const std::string& path) const;
    // Nothing, with the problem logged, when the file cannot be read or is not a replay.
    static std::optional<Replay> Read(const std::string& path);
};

}  // namespace tools
