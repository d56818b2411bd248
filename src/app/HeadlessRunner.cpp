#include "app/HeadlessRunner.h"

#include <cstdio>
#include <limits>

#include "app/GameSession.h"
#include "app/QuitSignals.h"
#include "engine/core/Engine.h"

namespace app {

int RunHeadless(const Options& options) {
    InstallQuitSignals();
    GameSession session(options, true);
    if (!session.StartGame())
        return 1;
    engine::Engine& engine = session.Engine();

    // A replay runs to its recording's end.
    const int frames =
        options.replayData ? std::numeric_limits<int>::max() : (options.frames >= 0 ? options.frames : 600);
    for (int i = 0; i < frames && !engine.QuitRequested() && !session.ReplayDone(); ++i) {
        if (QuitSignalled()) {
            engine.Quit();
            break;
        }
        engine.Frame();
        session.AfterFrame();
        // Nobody is there to choose another level: the run ends on it, and fails.
        if (session.StartupFailed() || !session.LevelLoadError().empty())
            break;
    }
    // A run that ends by itself quits like a player closing the game, so what must be saved is saved.
    engine.Quit();
    const int code = session.Finish();
    std::printf("%s\n", session.Summary().c_str());
    if (session.StartupFailed()) {
        std::fprintf(stderr, "titan: start-up failed: %s\n", session.StartupError().c_str());
        return 1;
    }
    if (!session.LevelLoadError().empty()) {
        std::fprintf(stderr, "titan: %s\n", session.LevelLoadError().c_str());
        return 3;
    }
    return code;
}

}  // namespace app
