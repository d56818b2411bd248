#pragma once
// The titan program's options.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tools {
struct Replay;
}

namespace app {

enum class Mode { Window, Headless, Validate, Sounds, Bot };

// `titan bot`: one game by the automatic player (or an idle Titan), or the balance report over ranges.
struct BotOptions {
    bool idle = false;         // --idle: the level is started, then nobody taps
    int run = 0;               // --run N: the balance report's level N (1..22), as one game
    std::string levels;        // --levels 1-22: the report over these levels
    std::string seeds = "1";   // --seeds 1-20: and these seeds
    int jobs = 4;              // games played at once for the report
    std::string report;        // --report FILE: the report's Markdown also goes to this file
    double limitSeconds = 90;  // a game not over by then counts as neither won nor lost
    int games = 1;             // --games N: games one after another, as the progress goes (0: no end)
};

struct Options {
    Mode mode = Mode::Window;
    int frames = -1;  // -1: until quit (window) or 600 (headless)
    uint64_t seed = 1;
    bool seedFromEntropy = false;  // no --seed: the seed was drawn from the system's entropy
    std::optional<int> level;
    std::string scene;  // play this level scene whatever the progress (also "debug.level_scene")
    std::string screenshot;
    std::string taps;
    bool demo = false;  // the renderer's demo scene instead of the game
    std::string assets = "assets";
    std::vector<std::string> settings;  // --set key=value
    std::string soundsFolder;           // `titan sounds DIR`: where the clips are written
    std::string record;                 // --record FILE: the run's seed, level and taps, for --replay
    std::string replay;                 // --replay FILE: play a recording back and check it
    std::shared_ptr<const tools::Replay> replayData;  // the recording read from --replay
    BotOptions bot;
};

struct ParseResult {
    Options options;
    std::optional<int>
        exitCode;  // set when the program should stop at once (help, bad arguments, said on stderr)
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace app
