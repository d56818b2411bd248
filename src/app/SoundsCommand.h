#pragma once

namespace app {

struct Options;

// `titan sounds DIR`: writes every built-in clip to DIR/<name>.wav and prints one line per clip with its
// length, peak and loudness, for judging a new or changed clip with outside tools (sox, an editor).
int RunSounds(const Options& options);

}  // namespace app
