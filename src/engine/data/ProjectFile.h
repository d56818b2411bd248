#pragma once
// assets/project.json: the project-wide settings.
//
//   {"layers": {"0": "Default", "8": "Interactable"},        layer number -> name (others unnamed)
//    "noCollisions": [["UI", "Interactable"]],               layer pairs that never touch (all others do)
//    "fixedStep": 0.02, "maxFixedStepsPerFrame": 5,
//    "scenes": ["Startup", "Game", "Level1"],                 build index -> scene name
//    "nav": {"agentRadius": 0.5, "agentHeight": 2, "agentMaxClimb": 0.4, "agentMaxSlope": 45,
//            "cellSize": 0.2, "cellHeight": 0.1}}

#include <string_view>

#include "engine/core/ProjectSettings.h"
#include "engine/data/DataError.h"

namespace engine {

class AssetLibrary;

// Reads the file into `settings`. On any problem `settings` is left as it was and false is returned.
bool LoadProjectSettingsFromText(std::string_view text, std::string_view fileLabel, ProjectSettings& settings,
                                 DataErrors& errors);
bool LoadProjectSettings(std::string_view path, ProjectSettings& settings, DataErrors& errors);
// Start-up form: problems are logged.
bool LoadProjectSettings(std::string_view path, ProjectSettings& settings);

}  // namespace engine
