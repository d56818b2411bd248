/*
 * Runs the automatic player, either as games in this process or as a report that starts this same
 * program once per game. A report queues level and seed pairs, keeps a limited number of children
 * running and reads each one's result back from its output file. The children are started with a
 * report number and no level range, so they take the single-game path and cannot start reports of
 * their own. The text of the result line is thus the only link between the two paths.
 */
#include "app/BotCommand.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/GameSession.h"
#include "app/QuitSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "titan/TitanController.h"
#include "tools/BalanceReport.h"
#include "tools/LevelWatch.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A level whose humans never came (a broken scene) is called off after this many frames of start-up.
constexpr uint64_t kStartUpFrames = 3600;

// Works for unfinished games too: one called off has neither won nor lost set. Without a titan the
// health fields keep their defaults. The taps are passed in because the session counts them over
// the whole run.
tools::GameResult ResultOf(const Options& options, const tools::LevelWatch& watch, int taps) {
    tools::GameResult result;
    result.index = options.bot.run;
    result.seed = static_cast<int>(options.seed);
    result.idle = options.bot.idle;
    result.won = watch.Won();
    result.lost = watch.Lost();
    result.seconds = watch.Seconds();
    if (const game::TitanController* titan = game::TitanController::Instance()) {
        result.titanHealth = titan->CurrentHealth();
        result.titanFullHealth = titan->Health();
    }
    result.taps = taps;
    return result;
}

// One game, or with --games level after level in one run: the bot moves on from each result screen, and
// each game's result line is printed as it ends (the last one after the summary).
int PlayOne(Options options) {
    // A report number replaces both the level and the scene of the command line; the options are
    // taken by value, so the caller's stay as they were.
    if (options.bot.run > 0) {
        const auto level = tools::ReportLevelFor(options.bot.run);
        options.level = level->level;
        options.scene = level->scene;
    }
    InstallQuitSignals();
    GameSession session(options, true);
    engine::Engine& engine = session.Engine();
    auto watch = std::make_unique<tools::LevelWatch>(engine);
    if (!session.StartGame())
        return 1;
    uint64_t gameFromFrame = 0;
    int tapsBefore = 0;
    // Counts from 1, so --games 0 never equals it and the run goes on until stopped or called off.
    // With --games 3, games 1 and 2 print inside the loop and game 3 leaves by the break below.
    for (int played = 1;; ++played) {
        bool calledOff = false;
        while (!engine.QuitRequested() && !QuitSignalled()) {
            engine.Frame();
            // Must follow each frame: this is where the session lets the bot act and a recorder or
            // replay keep step.
            session.AfterFrame();
            if (watch->Ended())
                break;
            // Two clocks: a started level is measured in game seconds against --limit, one not yet
            // started in frames since the previous game ended. With the default limit a started
            // game is called off at 90 s.
            if (watch->Started() ? watch->Seconds() >= options.bot.limitSeconds
                                 : engine.GetTime().frameCount - gameFromFrame >= kStartUpFrames) {
                calledOff = true;
                break;
            }
        }
        if (calledOff || !watch->Ended() || played == options.bot.games)
            break;
        std::printf("%s\n", ResultOf(options, *watch, session.BotTaps() - tapsBefore).ToJson().c_str());
        // Flushed at once, so a reader on a pipe sees each result while the next game is still
        // running.
        std::fflush(stdout);
        // BotTaps is a running total. If it stands at 40 after the first game and 65 after the
        // second, the second is reported with 25.
        tapsBefore = session.BotTaps();
        gameFromFrame = engine.GetTime().frameCount;
        // A fresh watch for each game, or the ended state of the last one would stop the next at
        // its first frame.
        watch = std::make_unique<tools::LevelWatch>(engine);
    }
    // Gathered before Quit and Finish, so that it describes the game as the loop left it.
    const tools::GameResult result = ResultOf(options, *watch, session.BotTaps() - tapsBefore);
    engine.Quit();
    // Becomes 1 when a recording could not be finished or a replay failed; winning or losing has
    // no say in it.
    const int code = session.Finish();
    std::printf("%s\n%s\n", session.Summary().c_str(), result.ToJson().c_str());
    // (A run stopped from outside between two games is no fault.)
    if (!watch->Started() && !QuitSignalled()) {
        engine::log::Error("Bot: the level never started");
        return 1;
    }
    return code;
}

struct Game {
    int index = 0;
    int seed = 0;
    bool idle = false;
};

struct Running {
    Game game;
    fs::path home;
};

// The running binary's own path, which holds even if argv0 is a bare name found through PATH.
// argv0 serves where the link cannot be read.
fs::path ThisProgram(const char* argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path(argv0) : self;
}

// One game in a child process whose data, config and cache folders are `home`; its output goes to
// home/out.txt.
pid_t Spawn(const fs::path& program, const Options& options, const Game& game, const fs::path& home) {
    std::vector<std::string> args = {program.string(), "--assets", options.assets};
    for (const std::string& setting : options.settings)
        args.insert(args.end(), {"--set", setting});
    // Naming the bot command with --run sends the child to PlayOne. --games is left out, so its
    // default of 1 gives one result per process.
    args.insert(args.end(), {"bot", "--run", std::to_string(game.index), "--seed", std::to_string(game.seed),
                             "--limit", std::to_string(options.bot.limitSeconds)});
    if (game.idle)
        args.push_back("--idle");
    // Built before the fork, like the arguments, so parent and child agree on the path.
    const std::string out = (home / "out.txt").string();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the file cannot be opened, the child writes to the parent's output and ReadResult later
    // finds nothing.
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
    }
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        ::setenv(name, home.c_str(), 1);
    ::unsetenv("TITAN_SETTINGS_FILE");
    // execv takes mutable pointers ended by a null one. They point into args, which must not
    // change from here on.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only if execv failed. _Exit skips exit handlers and stream buffers copied from the
    // parent, which would otherwise run or print twice.
    std::_Exit(127);
}

// Log lines share the file, so lines that do not parse are skipped and the last that does wins. A
// missing file gives no result.
std::optional<tools::GameResult> ReadResult(const fs::path& home) {
    std::ifstream file(home / "out.txt");
    std::optional<tools::GameResult> result;
    for (std::string line; std::getline(file, line);) {
        if (auto parsed = tools::GameResult::FromJson(line))
            result = parsed;
    }
    return result;
}

int RunReport(const Options& options, const char* argv0) {
    std::string error;
    const auto levels = tools::ParseRange(options.bot.levels, 1, tools::kReportLevels, error);
    if (!levels) {
        std::fprintf(stderr, "titan bot: --levels: %s\n", error.c_str());
        return 2;
    }
    const auto seeds = tools::ParseRange(options.bot.seeds, 1, 1 << 30, error);
    if (!seeds) {
        std::fprintf(stderr, "titan bot: --seeds: %s\n", error.c_str());
        return 2;
    }
    const fs::path program = ThisProgram(argv0);
    std::deque<Game> waiting;
    for (int index : *levels) {
        // Each pair is played twice, once by the bot and once idle: levels 1-3 with seeds 1-2 make
        // 3 x 2 x 2 = 12 games.
        for (int seed : *seeds) {
            waiting.push_back({index, seed, false});
            waiting.push_back({index, seed, true});
        }
    }
    std::error_code fsError;
    // The process id keeps reports running at the same time apart; the removal clears what an
    // earlier process with the same id left.
    const fs::path root = fs::temp_directory_path() / ("titan-bot-" + std::to_string(::getpid()));
    fs::remove_all(root, fsError);
    InstallQuitSignals();
    std::map<pid_t, Running> running;
    std::vector<tools::GameResult> results;
    int failed = 0, started = 0;
    while ((!waiting.empty() || !running.empty()) && !QuitSignalled()) {
        // Fills the free places, then the wait below blocks until one child ends and frees a
        // place.
        while (!waiting.empty() && static_cast<int>(running.size()) < options.bot.jobs) {
            const Game game = waiting.front();
            waiting.pop_front();
            // The number rises even when the fork fails, so no two games share a folder.
            const fs::path home = root / std::to_string(started++);
            fs::create_directories(home, fsError);
            const pid_t pid = Spawn(program, options, game, home);
            if (pid < 0) {
                std::fprintf(stderr, "titan bot: cannot start a game\n");
                ++failed;
                continue;
            }
            running[pid] = {game, home};
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0)
            break;
        const auto it = running.find(done);
        if (it == running.end())
            continue;
        // Copied out first, because erasing the entry invalidates the iterator.
        const Running finished = it->second;
        running.erase(it);
        auto result = ReadResult(finished.home);
        if (!result) {
            std::fprintf(stderr,
                         "titan bot: level %d seed %d%s left no result (exit status %d); its output: %s\n",
                         finished.game.index, finished.game.seed, finished.game.idle ? " idle" : "", status,
                         (finished.home / "out.txt").c_str());
            // The folder stays on disk here, since the message above points to the output in it.
            ++failed;
            continue;
        }
        results.push_back(*result);
        fs::remove_all(finished.home, fsError);
    }
    // Children remain only when the loop was cut short. Each is told to stop and then waited for,
    // so none still writes when the folders are removed.
    for (const auto& [pid, run] : running) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    std::ostringstream command;
    command << "titan bot --levels " << options.bot.levels << " --seeds " << options.bot.seeds;
    const std::string report = tools::BalanceMarkdown(results, command.str());
    std::printf("%s", report.c_str());
    if (!options.bot.report.empty()) {
        std::ofstream file(options.bot.report, std::ios::trunc);
        file << report;
        if (!file) {
            std::fprintf(stderr, "titan bot: cannot write %s\n", options.bot.report.c_str());
            return 1;
        }
    }
    // After any failure the root is kept for the outputs named in the messages.
    if (failed == 0)
        fs::remove_all(root, fsError);
    return failed == 0 ? 0 : 1;
}

}  // namespace

int RunBot(const Options& options, const char* program) {
    if (!options.bot.levels.empty())
        return RunReport(options, program);
    return PlayOne(options);
}

}  // namespace app
