#include "app/ValidateCommand.h"

#include <cstdio>

#include "app/Registration.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/Validator.h"

namespace app {

int RunValidate(const Options& options) {
    RegisterAllClasses(engine::ClassRegistry::Global());
    // Animators are read as the game reads them: a negative clip length or an unknown default state is a
    // problem, and an Animator whose controller names no usable file is one too.
    engine::anim::AnimatorLibrary::Global().SetAssetsRoot(options.assets);
    engine::AddAssetFileCheck("animators", [](const std::string&, std::string_view text,
                                              const std::string& label, engine::DataErrors& problems) {
        const engine::anim::ControllerLoad load = engine::anim::ParseAnimatorController(text, label);
        if (!load)
            problems.Add(label, "", load.error);
    });
    // Problems are the output; the engine's own log lines would only repeat them.
    engine::LogCapture quiet;
    const engine::ValidationReport report = engine::ValidateAssets(options.assets);
    for (const auto& problem : report.problems.All())
        std::fprintf(stderr, "%s\n", problem.ToString().c_str());
    if (!report.Ok()) {
        std::printf("titan validate: %zu problem(s) in %s (%d files checked)\n", report.problems.Size(),
                    options.assets.c_str(), report.filesChecked);
        return 1;
    }
    std::printf("titan validate: %s is fine (%d files checked)\n", options.assets.c_str(),
                report.filesChecked);
    return 0;
}

}  // namespace app
