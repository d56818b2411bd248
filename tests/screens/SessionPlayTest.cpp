// A whole session played by the real program from one committed script (tests/screens/Session.taps):
// the main screen's start button, level 1 won, the win screen's rewarded video, the next level's main
// screen with an upgrade bought with its coins, the settings screen, and level 2 started.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

TEST(SessionPlayTest, FromTheMainScreenThroughAWinAndTheShopToTheNextLevel) {
    const fs::path home = testing_support::FreshFolder("session");
    const std::string source = testing_support::SourceDir();
    const testing_support::TitanRun run = testing_support::RunTitan(
        testing_support::Args("--headless --assets " + source + "/assets --level 1 --frames 6500 --taps " +
                              source + "/tests/screens/Session.taps"),
        home);
    fs::remove_all(home);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 0) << out;

    // These lines come in this order.
    const std::vector<std::string> steps = {
        "Screens: go to MainScreen",
        "Screens: go to GameScreen",
        "Log Event: game_start_level",
        "Screens: go to LevelResultScreen",
        "Ads: rewarded 'result_screen_multi_coins'",
        "Screens: go to LoadingScreen",
        "Screens: go to MainScreen",
        "Log Event: game_upgrade_item",
        "Screens: go to PlayerSettingsScreen",
        "Screens: go to MainScreen",
        "Screens: go to GameScreen",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = out.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << out;
        at = found + step.size();
    }
    // The video paid twice level 1's 50 coins, the upgrade took 100; the sound was switched off.
    EXPECT_NE(out.find("\"level\":2"), std::string::npos) << out;
    EXPECT_NE(out.find("\"coins\":0.0"), std::string::npos) << out;
    EXPECT_NE(out.find("\"soundOn\":false"), std::string::npos) << out;
    EXPECT_NE(out.find("\"scene\":\"Level2\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"screen\":\"GameScreen\""), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

TEST(SessionPlayTest, PressesNameOneElementAndWaitForItToShow) {
    const fs::path home = testing_support::FreshFolder("press");
    const fs::path script = home / "press.taps";
    std::ofstream(script) << "2 press\n"
                             "3 press StartButton now\n";
    const std::string source = testing_support::SourceDir();
    const std::string assets = " --headless --assets " + source + "/assets --level 1 ";
    std::string out = testing_support::RunTitan(
                          testing_support::Args(assets + "--frames 5 --taps " + script.string()), home)
                          .output;
    EXPECT_NE(out.find("press.taps:1:"), std::string::npos) << out;
    EXPECT_NE(out.find("press.taps:2:"), std::string::npos) << out;

    // Before the main screen shows, a press of its button is skipped; once it shows, it starts the level.
    std::ofstream(script) << "2 press StartButton\n"
                             "8 press StartButton\n"
                             "12 press NoSuchButton\n";
    out = testing_support::RunTitan(
              testing_support::Args(assets + "--frames 20 --set debug.taps_verbose=true --taps " +
                                    script.string()),
              home)
              .output;
    fs::remove_all(home);
    EXPECT_NE(out.find("press.taps:1: frame 2 press StartButton: skipped, no such element is shown"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("press.taps:2: frame 8 press StartButton: at (360, 150)"), std::string::npos) << out;
    EXPECT_NE(out.find("press.taps:3: frame 12 press NoSuchButton: skipped"), std::string::npos) << out;
    EXPECT_NE(out.find("\"screen\":\"GameScreen\""), std::string::npos) << out;
}

}  // namespace
