#pragma once
// `titan bot`: the automatic player on one level (`--level`, `--scene` or `--run N` of the report's
// numbering), printing a "bot-result {...}" line; or, with `--levels`, the balance report over levels
// and seeds, each game its own process in its own data folder, `--jobs` at a time.

#include "app/CommandLine.h"

namespace app {

int RunBot(const Options& options, const char* program);

}  // namespace app
