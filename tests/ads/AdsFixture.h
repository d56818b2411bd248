#pragma once
// A headless engine with what the ad code reaches: a temporary data folder (journal, preferences), the
// device services (the main-thread channel) and settings of the test's own.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "support/EngineFixture.h"

namespace ads_testing {

class AdsTest : public testing_support::EngineTest {
protected:
    AdsTest();
    ~AdsTest() override;
    void TearDown() override;

    // Replaces the settings with this JSON text: the process-wide ones and the device services' (which the
    // stand-ins read).
    void UseSettings(const std::string& json);
    // The journal of the MoPub stand-in, as text.
    std::string Journal() const;

    std::filesystem::path dataFolder;
    std::unique_ptr<engine::Platform> platform;
};

}  // namespace ads_testing
