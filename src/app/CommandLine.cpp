#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Titan: a giant's hands reach into a settlement."};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window on a fixed clock and print a JSON summary");
    cli.add_option("--frames", o.frames, "Frames to run (headless default 600)");
    cli.add_option("--seed", o.seed, "Seed of the game's random source");
    cli.add_option("--level", o.level, "Level to play (1-based)");
    cli.add_option("--scene", o.scene, "Level scene to play whatever the progress, e.g. Sandbox");
    cli.add_option("--screenshot", o.screenshot, "Write the frame shown after --frames frames to this PNG");
    cli.add_flag("--demo", o.demo, "Show the renderer's demo scene instead of the game (windowed runs)");
    cli.add_option("--taps", o.taps, "Tap script: one 'frame x y' per line");
    cli.add_option("--assets", o.assets, "Folder of the game's data files");
    cli.add_option("--set", o.settings, "Override a setting, key=value");
    auto* validate = cli.add_subcommand("validate", "Check every data file under the assets folder");
    validate->fallthrough();  // `titan validate --assets DIR` reads the program's own --assets
    auto* sounds =
        cli.add_subcommand("sounds", "Write every built-in sound clip as a WAV file and list their levels");
    sounds->add_option("folder", o.soundsFolder, "Folder for the WAV files")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        result.exitCode = cli.exit(e);
        return result;
    }
    if (headless)
        o.mode = Mode::Headless;
    if (validate->parsed())
        o.mode = Mode::Validate;
    if (sounds->parsed())
        o.mode = Mode::Sounds;
    return result;
}

}  // namespace app
