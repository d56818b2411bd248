#pragma once

#include "app/CommandLine.h"

namespace app {

// `titan validate`: checks every file under the assets folder, lists each problem on its own line and
// returns non-zero when there is any.
int RunValidate(const Options& options);

}  // namespace app
