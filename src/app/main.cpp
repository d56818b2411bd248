#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/SoundsCommand.h"
#include "app/StartupSettings.h"
#include "app/ValidateCommand.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (parsed.exitCode)
        return *parsed.exitCode;
    const app::Options& options = parsed.options;
    if (!app::ApplyStartupSettings(options))
        return 1;
    switch (options.mode) {
        case app::Mode::Headless:
            return app::RunHeadless(options);
        case app::Mode::Validate:
            return app::RunValidate(options);
        case app::Mode::Sounds:
            return app::RunSounds(options);
        case app::Mode::Window:
            return app::RunWindow(options);
    }
    return 2;
}
