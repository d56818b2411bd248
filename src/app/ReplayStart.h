#pragma once
// `--replay FILE`: the run starts as the recorded one did (seed, level, scene, settings), in a data folder
// of its own so that neither the player's saves change the replay nor the replay the saves.

#include <filesystem>
#include <optional>

#include "app/CommandLine.h"

namespace app {

// False (logged) when the file is not a replay. On success `options` plays it, and `tempData` is the
// folder the run keeps its data in (remove it afterwards).
bool PrepareReplay(Options& options, std::optional<std::filesystem::path>& tempData);

}  // namespace app
