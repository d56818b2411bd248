/*
 * Gives each ad test a data folder and device services of its own and puts the global settings
 * back afterwards. The folder is set before the preferences are reloaded, so they come from the
 * new one. The platform is released before the base class tears down.
 */
#include "ads/AdsFixture.h"

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/TitanProcess.h"

namespace ads_testing {

namespace {
std::filesystem::path TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return testing_support::FreshFolder(std::string("ads-") + info->test_suite_name() + "-" + info->name());
}
}  // namespace

AdsTest::AdsTest() : dataFolder(TestFolder()) {
    engine::SetDataFolder(dataFolder);
    engine::ReloadPrefs();
    engine::SetGlobalSettings(engine::Settings());
    platform = std::make_unique<engine::Platform>(Eng(), engine::Settings());
}

void AdsTest::TearDown() {
    platform.reset();
    EngineTest::TearDown();
}

AdsTest::~AdsTest() {
    engine::SetGlobalSettings(engine::Settings());
    std::error_code ec;
    // The error code keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(dataFolder, ec);
}

void AdsTest::UseSettings(const std::string& json) {
    engine::Settings settings;
    settings.LoadText(json, "test");
    // The new platform would otherwise lose an id the test had set.
    const engine::PlatformId id = platform->Id();
    platform.reset();
    platform = std::make_unique<engine::Platform>(Eng(), settings);
    platform->SetId(id);
    engine::SetGlobalSettings(std::move(settings));
}

std::string AdsTest::Journal() const {
    return engine::Data().Read("journal/mopub.jsonl").value_or("");
}

}  // namespace ads_testing
