#pragma once
// The titan program's options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { Window, Headless, Validate, Sounds };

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
};

struct ParseResult {
    Options options;
    std::optional<int>
        exitCode;  // set when the program should stop at once (help, bad arguments, said on stderr)
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace app
