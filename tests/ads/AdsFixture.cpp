#include "ads/AdsFixture.h"

#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace ads_testing {

namespace {
std::filesystem::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto path = std::filesystem::temp_directory_path() / ("titan-ads-" + std::to_string(::getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
}  // namespace

AdsTest::AdsTest() : dataFolder(FreshFolder()) {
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
    std::filesystem::remove_all(dataFolder, ec);
}

void AdsTest::UseSettings(const std::string& json) {
    engine::Settings settings;
    settings.LoadText(json, "test");
    engine::SetGlobalSettings(std::move(settings));
}

std::string AdsTest::Journal() const {
    return engine::Data().Read("journal/mopub.jsonl").value_or("");
}

}  // namespace ads_testing
