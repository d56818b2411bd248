#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game in a window until it is closed (or for --frames frames); with --screenshot, writes the
// frame shown after --frames frames (default 1) to a PNG file and stops.
int RunWindow(const Options& options);

}  // namespace app
