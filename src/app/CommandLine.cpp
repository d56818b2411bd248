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
    cli.add_option("--record", o.record, "Record the run (seed, level, every tap) to this replay file");
    cli.add_option("--replay", o.replay, "Play a recorded run back and check the world follows it")
        ->excludes("--record");
    auto* validate = cli.add_subcommand("validate", "Check every data file under the assets folder");
    validate->fallthrough();  // `titan validate --assets DIR` reads the program's own --assets
    auto* sounds =
        cli.add_subcommand("sounds", "Write every built-in sound clip as a WAV file and list their levels");
    sounds->add_option("folder", o.soundsFolder, "Folder for the WAV files")->required();
    auto* bot = cli.add_subcommand("bot", "Play headless with the automatic player and print how it went");
    bot->fallthrough();  // --level, --seed, --scene, --record of the program
    bot->add_flag("--idle", o.bot.idle, "Start the level, then leave the Titan idle");
    bot->add_option("--run", o.bot.run, "Play level N of the balance report's numbering (1-22)")
        ->check(CLI::Range(1, 22));
    bot->add_option("--levels", o.bot.levels,
                    "Balance report over these levels, e.g. 1-22 (1-10 the list, "
                    "11-16 Forest1-6, 17-22 Sand1-6)");
    bot->add_option("--seeds", o.bot.seeds, "Seeds of the balance report, e.g. 1-20");
    bot->add_option("--jobs", o.bot.jobs, "Games played at once for the report")->check(CLI::Range(1, 64));
    bot->add_option("--report", o.bot.report, "Also write the report's Markdown to this file");
    bot->add_option("--limit", o.bot.limitSeconds, "Game seconds after which a game is called off")
        ->check(CLI::Range(1.0, 3600.0));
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
    if (bot->parsed())
        o.mode = Mode::Bot;
    return result;
}

}  // namespace app
