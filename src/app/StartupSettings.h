#pragma once

namespace app {

struct Options;

// Reads the settings once at start-up: the settings file ($XDG_CONFIG_HOME/titan/settings.json, or the
// file named by TITAN_SETTINGS_FILE), then TITAN_SETTING_* variables, then --set. The setting
// "data_folder" points the data folder elsewhere; temporary files left by interrupted writes are removed.
void ApplyStartupSettings(const Options& options);

}  // namespace app
