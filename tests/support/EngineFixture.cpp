/*
 * Sets up the engine that tests run in and finds the folder that holds their assets. A fixture
 * registers the core classes, then builds a headless engine with one active scene, which tests
 * advance by whole frames. SourceDir() settles the folder once per process and ends the program if
 * the assets are absent; EnterSourceDir() makes that folder current.
 */
#include "support/EngineFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/ClassRegistry.h"

namespace testing_support {

EngineTest::EngineTest() : EngineTest(engine::EngineOptions{}) {}

EngineTest::EngineTest(engine::EngineOptions options) {
    engine::RegisterCoreClasses(engine::ClassRegistry::Global());
    // Set after the caller's options are taken, so no test can ask for a window.
    options.headless = true;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    scene_ = &engine_->CreateScene("Test", 0);
    engine_->SetActiveScene(scene_);
}

void EngineTest::StepSeconds(double seconds) {
    const double end = engine_->GetTime().time + seconds;
    // The small margin absorbs rounding in the summed frame times. Half a second is 30 frames of
    // 1/60 s, and a sum a hair below 0.5 would otherwise run a 31st.
    while (engine_->GetTime().time + 1e-9 < end)
        engine_->Frame();
}

std::string SourceDir() {
    static const std::string dir = [] {
        const char* set = std::getenv("TITAN_SOURCE_DIR");
        const std::string source = set ? set : TITAN_SOURCE_ROOT;
        if (!std::filesystem::exists(std::filesystem::path(source) / "assets" / "project.json")) {
            std::fprintf(
                stderr,
                "The project's assets are not at %s/assets: set TITAN_SOURCE_DIR to the source tree.\n",
                source.c_str());
            // Exits rather than throwing, because this can run while globals are being set up,
            // before any test could report a failure.
            std::exit(2);
        }
        return source;
    }();
    return dir;
}

void EnterSourceDir() {
    std::filesystem::current_path(SourceDir());
}

}  // namespace testing_support
