/*
 * Turns the program's arguments into Options, or into an exit code when the program should stop at
 * once. CLI11 fills the fields and runs the validators during the parse; after it come the mode,
 * the checks CLI11 is not given, and last the seed. Settings are only checked here, not applied.
 */
#include "app/CommandLine.h"

#include <sys/random.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <random>

#include "app/SettingKeys.h"
#include "engine/platform/Settings.h"
#include "flow/LevelController.h"

namespace app {

namespace {

// A fresh seed for a run that names none, so every installation draws its own levels. Kept below 2^53
// so that the summary's JSON number reads back exactly in any tool.
uint64_t EntropySeed() {
    uint64_t seed = 0;
    // A short or failed read falls back to two 32-bit draws, one for each half: draws of 1 and 2
    // would give 2^32 + 2 = 4294967298.
    if (::getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed)) {
        std::random_device device;
        seed = (uint64_t{device()} << 32) ^ device();
    }
    // Keeps the low 53 bits, so the largest seed drawn is 9007199254740991.
    return seed & ((uint64_t{1} << 53) - 1);
}

// "key=value" with a key the program reads; the error names the key alone (a mistyped secret's value
// must not reach the terminal or a log that keeps it).
std::string CheckAssignment(const std::string& assignment) {
    // Splits at the first equals sign, so a value may contain more of them: a.b=c=d has the key
    // a.b.
    const size_t eq = assignment.find('=');
    // Prepared before any check, because even a malformed assignment may carry a secret and every
    // message below quotes this form.
    const std::string shown = engine::Settings::AssignmentKeyForLog(assignment);
    if (eq == std::string::npos || !engine::Settings::IsValidKey(assignment.substr(0, eq)))
        return "--set " + shown + ": expected key=value";
    const std::string key = assignment.substr(0, eq);
    if (!IsKnownSettingKey(key))
        return "--set " + shown + ": no such setting (the keys are listed in docs/platform.md)";
    return {};
}

// CLI11's own check prints its whole double range; this one says what is wrong.
const CLI::Validator kNotNegative(
    [](std::string& text) {
        // A CLI11 validator returns an error text, or an empty string to accept. Only the sign is
        // judged here: -5 is refused, while abc passes on to CLI11's own number conversion. The
        // default of -1 frames therefore cannot be typed.
        return !text.empty() && text.front() == '-' ? "must not be negative (got " + text + ")"
                                                    : std::string();
    },
    "NOT NEGATIVE");

// All of the text a whole number in 0 to 2^64 - 1 (CLI11 alone would wrap -1 and cap a larger number).
const CLI::Validator kSeed(
    [](std::string& text) {
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no sign for an unsigned type, so -1 fails outright. 12x parses as 12
        // but stops before the end, and 18446744073709551616 is out of range; both are refused as
        // well.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return "must be a whole number from 0 to 18446744073709551615 (got " + text + ")";
        return std::string();
    },
    "SEED");

// Prints the reason and returns the exit code for bad arguments, the same 2 the balance report
// gives for a bad range.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "titan: %s\n", message.c_str());
    return 2;
}

}  // namespace

// The caller must look at exitCode first: when it is set, the options may be only partly filled,
// with the seed still at its default of 1.
ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Titan: a giant's hands reach into a settlement."};
    bool headless = false;
    // Optional rather than a number with a default, so that an explicit --seed 0 or --seed 1 can
    // be told from none given.
    std::optional<uint64_t> seed;
    cli.add_flag("--headless", headless, "Run without a window on a fixed clock and print a JSON summary");
    cli.add_option("--frames", o.frames, "Frames to run (headless default 600)")->check(kNotNegative);
    cli.add_option("--seed", seed, "Seed of the game's random source (default: a fresh one, logged)")
        ->check(kSeed);
    cli.add_option("--level", o.level, "Level to play (1-based)")
        ->check(CLI::Range(1, game::LevelController::kMaxLevel));
    cli.add_option("--scene", o.scene, "Level scene to play whatever the progress, e.g. Sandbox");
    cli.add_option("--screenshot", o.screenshot, "Write the frame shown after --frames frames to this PNG");
    cli.add_flag("--demo", o.demo, "Show the renderer's demo scene instead of the game (windowed runs)");
    cli.add_option("--taps", o.taps, "Tap script: one 'frame x y' per line")->check(CLI::ExistingFile);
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
    bot->add_option("--games", o.bot.games,
                    "Games to play one after another, each on the level the progress gives (0: until "
                    "stopped; a game called off ends the run)")
        ->check(CLI::Range(0, 1000000));
    try {
        // Asking for help arrives as a ParseError too; exit prints the right text and returns 0
        // for help, nonzero for real errors.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        result.exitCode = cli.exit(e);
        return result;
    }
    // Later tests override earlier ones, so a subcommand wins over the flag: --headless bot ends
    // as Mode::Bot.
    if (headless)
        o.mode = Mode::Headless;
    if (validate->parsed())
        o.mode = Mode::Validate;
    if (sounds->parsed())
        o.mode = Mode::Sounds;
    if (bot->parsed())
        o.mode = Mode::Bot;
    // Refused here, before any engine is built, rather than after a run that could write no
    // picture.
    if (headless && !o.screenshot.empty()) {
        result.exitCode =
            Refuse("--screenshot needs a window; a headless run draws nothing (drop --headless)");
        return result;
    }
    // Stops at the first bad assignment, so a mistyped key ends the program instead of being
    // silently ignored.
    for (const std::string& assignment : o.settings) {
        if (std::string error = CheckAssignment(assignment); !error.empty()) {
            result.exitCode = Refuse(error);
            return result;
        }
    }
    o.seedFromEntropy = !seed;
    // A given seed is kept whole, even above 2^53; only a drawn one is masked. Entropy is read
    // only when no seed was named.
    o.seed = seed ? *seed : EntropySeed();
    return result;
}

}  // namespace app
