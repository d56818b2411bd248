/*
 * Reads the command line, prepares a replay when one is named, applies the start-up settings and
 * passes control to the runner of the chosen mode. The runner's return value becomes the exit code
 * of the process.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/BotCommand.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayStart.h"
#include "app/SoundsCommand.h"
#include "app/StartupSettings.h"
#include "app/ValidateCommand.h"
#include "app/WindowRunner.h"

namespace {

int Run(app::Options& options, const char* program) {
    std::optional<std::filesystem::path> replayData;
    if (!options.replay.empty() && !app::PrepareReplay(options, replayData))
        return 1;
    if (!app::ApplyStartupSettings(options))
        return 1;
    // Stays 2 when the mode matches no case below.
    int code = 2;
    switch (options.mode) {
        case app::Mode::Headless:
            code = app::RunHeadless(options);
            break;
        case app::Mode::Validate:
            code = app::RunValidate(options);
            break;
        case app::Mode::Sounds:
            code = app::RunSounds(options);
            break;
        case app::Mode::Bot:
            code = app::RunBot(options, program);
            break;
        case app::Mode::Window:
            code = app::RunWindow(options);
            break;
    }
    // Removed only after the runner has returned, as it may still read from there. With the
    // error_code overload a failed removal neither throws nor changes the exit code.
    if (replayData) {
        std::error_code error;
        std::filesystem::remove_all(*replayData, error);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    // Tests whether a code is present, not its value, so a code of 0 ends the program here too.
    if (parsed.exitCode)
        return *parsed.exitCode;
    return Run(parsed.options, argv[0]);
}
