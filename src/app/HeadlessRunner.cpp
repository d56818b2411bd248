#include "app/HeadlessRunner.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/QuitSignals.h"
#include "app/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace app {

int RunHeadless(const Options& options) {
    InstallQuitSignals();
    RegisterAllClasses(engine::ClassRegistry::Global());
    engine::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.seed = options.seed;
    engine::Engine engine(engineOptions);
    engine::Platform platform(engine, engine::GlobalSettings());
    engine.CreateScene("Empty", -1);

    const int frames = options.frames >= 0 ? options.frames : 600;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
        if (QuitSignalled()) {
            engine.Quit();
            break;
        }
        engine.Frame();
    }

    nlohmann::ordered_json summary;
    summary["frames"] = engine.GetTime().frameCount;
    summary["seconds"] = engine.GetTime().time;
    summary["objects"] = engine.LiveObjectCount();
    summary["seed"] = options.seed;
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

}  // namespace app
