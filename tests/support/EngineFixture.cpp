#include "support/EngineFixture.h"

#include <cstdlib>

#include "engine/core/ClassRegistry.h"

namespace testing_support {

EngineTest::EngineTest() : EngineTest(engine::EngineOptions{}) {}

EngineTest::EngineTest(engine::EngineOptions options) {
    engine::RegisterCoreClasses(engine::ClassRegistry::Global());
    options.headless = true;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    scene_ = &engine_->CreateScene("Test", 0);
    engine_->SetActiveScene(scene_);
}

void EngineTest::StepSeconds(double seconds) {
    const double end = engine_->GetTime().time + seconds;
    while (engine_->GetTime().time + 1e-9 < end)
        engine_->Frame();
}

std::string SourceDir() {
    const char* source = std::getenv("TITAN_SOURCE_DIR");
    return source ? source : ".";
}

}  // namespace testing_support
