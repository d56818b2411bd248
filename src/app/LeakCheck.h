#pragma once
// Leak checks of sanitizer builds in a window. The system's GL, X and audio libraries keep allocations
// until they are unloaded at exit, and the exit-time check then reports them, with no name to suppress
// them by ("<unknown module>"): every windowed run of the dev build ended on a LeakSanitizer report that
// was not ours. A windowed run checks instead when its game loop ends, while those libraries are still
// loaded; what the game lost during the run is still found. Nothing happens in other builds.

namespace app {

void CheckLeaksWhileLibrariesAreLoaded();

}  // namespace app
