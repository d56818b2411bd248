#pragma once
// A headless engine with the platform's services made from settings of the test's own, and a fresh data
// folder for the stand-ins' journals.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "support/EngineFixture.h"

namespace services_testing {

class StandInTest : public testing_support::EngineTest {
protected:
    StandInTest() { engine::SetDataFolder(data.Path()); }
    void TearDown() override {
        platform.reset();
        EngineTest::TearDown();
        engine::SetGlobalSettings(engine::Settings());
    }
    void UsePlatform(const std::vector<std::pair<std::string, std::string>>& values) {
        engine::Settings settings;
        for (const auto& [key, value] : values)
            settings.Set(key, value);
        engine::SetGlobalSettings(settings);
        platform = std::make_unique<engine::Platform>(Eng(), engine::GlobalSettings());
    }

    testing_support::TempFolder data;
    std::unique_ptr<engine::Platform> platform;
};

}  // namespace services_testing
