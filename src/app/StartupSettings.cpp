/*
 * Builds the global settings, points the data folder where they say, then locks that folder for
 * runs that play. The order matters: the folder's place is itself a setting, and the lock must go
 * on the final folder.
 */
#include "app/StartupSettings.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace app {

bool ApplyStartupSettings(const Options& options) {
    engine::SettingsSources sources;
    // An empty variable counts as unset.
    if (const char* file = std::getenv("TITAN_SETTINGS_FILE"); file && *file)
        sources.file = file;
    sources.assignments = options.settings;
    engine::SetGlobalSettings(engine::Settings::Load(sources));
    const std::string dataFolder = engine::GlobalSettings().GetString("data_folder");
    if (!dataFolder.empty())
        engine::SetDataFolder(dataFolder);
    // Validating, writing the sounds and a bot's report (its games play in folders of their own) neither
    // play here nor touch the saves.
    const bool reportOfBots = options.mode == Mode::Bot && options.bot.run == 0;
    if (options.mode == Mode::Validate || options.mode == Mode::Sounds || reportOfBots)
        return true;
    // Static, so that returning from this function does not release the lock.
    static std::optional<engine::DataFolderLock> lock;
    std::string error;
    lock = engine::DataFolderLock::Acquire(engine::Data().Root(), &error);
    if (!lock) {
        std::fprintf(stderr,
                     "titan: %s; close it first (or point this one elsewhere with --set data_folder=DIR)\n",
                     error.c_str());
        return false;
    }
    // Only after the lock is held: before that, a temporary file could belong to another program's
    // write in progress.
    engine::Data().RemoveLeftoverTemporaries();
    return true;
}

}  // namespace app
