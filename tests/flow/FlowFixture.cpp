/*
 * Gives a flow test an empty data folder of its own and points the static service slots at its
 * recorder, then undoes both. The folder is set before preferences and cells are reloaded, so they
 * cannot carry values over from an earlier test.
 */
#include "FlowFixture.h"

#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "flow/Saves.h"

namespace flow_testing {

namespace {
// The process id and test name keep parallel runs apart.
std::filesystem::path FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto path = std::filesystem::temp_directory_path() / ("titan-flow-" + std::to_string(::getpid()) + "-" +
                                                          info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
}  // namespace

FlowTest::FlowTest() : dataFolder(FreshFolder()) {
    engine::SetDataFolder(dataFolder);
    engine::ReloadPrefs();
    game::Saves::ReloadCells();
    game::FlowServices::SetScreens(&services);
    game::FlowServices::SetAds(&services);
    game::FlowServices::SetAnalytics(&services);
}

void FlowTest::TearDown() {
    EngineTest::TearDown();
}

// The slots hold pointers to a member, so they are cleared before it dies.
FlowTest::~FlowTest() {
    game::FlowServices::SetScreens(nullptr);
    game::FlowServices::SetAds(nullptr);
    game::FlowServices::SetAnalytics(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
}

}  // namespace flow_testing
