#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game without a window on the simulated clock and prints a one-line JSON summary.
int RunHeadless(const Options& options);

}  // namespace app
