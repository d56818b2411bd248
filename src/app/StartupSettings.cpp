#include "app/StartupSettings.h"

#include <cstdlib>

#include "app/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace app {

void ApplyStartupSettings(const Options& options) {
    engine::SettingsSources sources;
    if (const char* file = std::getenv("TITAN_SETTINGS_FILE"); file && *file)
        sources.file = file;
    sources.assignments = options.settings;
    engine::SetGlobalSettings(engine::Settings::Load(sources));
    const std::string dataFolder = engine::GlobalSettings().GetString("data_folder");
    if (!dataFolder.empty())
        engine::SetDataFolder(dataFolder);
    engine::Data().RemoveLeftoverTemporaries();
}

}  // namespace app
