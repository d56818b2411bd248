#pragma once

namespace app {

struct Options;

// Reads the settings once at start-up: the settings file ($XDG_CONFIG_HOME/titan/settings.json, or the
// file named by TITAN_SETTINGS_FILE), then TITAN_SETTING_* variables, then --set. The setting
// "data_folder" points the data folder elsewhere.
//
// A run that plays takes the data folder for itself (the lock lasts until the program ends) and removes
// temporary files that interrupted writes left. False (said on stderr) when another titan already uses
// the folder or it cannot be locked: two programs on one folder would overwrite each other's saves.
bool ApplyStartupSettings(const Options& options);

}  // namespace app
