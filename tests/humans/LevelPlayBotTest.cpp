// The automatic player on a sample of the levels, as the balance report plays them (scripts/balance.sh
// runs them all): it wins each sampled level of the list within the goal's time on a few seeds, and an
// idle Titan loses them from level 3 on. The pools are played to their end without a fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

testing_support::TitanRun Titan(const std::string& args) {
    const fs::path home = testing_support::FreshFolder("bot-home");
    auto run = testing_support::RunTitan(
        testing_support::Args("--assets " + testing_support::SourceDir() + "/assets " + args), home);
    fs::remove_all(home);
    return run;
}

TEST(LevelPlayBotTest, TheBotWinsSampledListLevelsInTimeAndAnIdleTitanLosesThem) {
    const auto run = Titan("bot --levels 2,4,7,10 --seeds 1-2 --jobs 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* row :
         {"| 2 | Level2 | 2/2 |", "| 4 | Level4 | 2/2 |", "| 7 | Level7 | 2/2 |", "| 10 | Level10 | 2/2 |"})
        EXPECT_NE(run.output.find(row), std::string::npos) << row << "\n" << run.output;
    EXPECT_NE(run.output.find("The goal holds."), std::string::npos) << run.output;
}

TEST(LevelPlayBotTest, PoolLevelsPlayToTheirEnd) {
    for (const char* level : {"12", "20"}) {
        const auto run = Titan(std::string("bot --run ") + level + " --seed 3");
        SCOPED_TRACE(level);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("bot-result {\"index\":" + std::string(level)), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
}

TEST(LevelPlayBotTest, WithGamesTheBotMovesOnFromEachResultScreenAndSpendsItsCoins) {
    const auto run = Titan("bot --seed 1 --games 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t wins = 0;
    for (size_t at = run.output.find("\"won\":true"); at != std::string::npos;
         at = run.output.find("\"won\":true", at + 1))
        ++wins;
    EXPECT_EQ(wins, 4u) << run.output;
    // The fourth game was level 4: the saves moved on after each win.
    EXPECT_NE(run.output.find("\"level\":4,"), std::string::npos) << run.output;
    // Three wins' coins bought the first health upgrade before the fourth game.
    const size_t last = run.output.rfind("bot-result");
    ASSERT_NE(last, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"titanFullHealth\":1000.0", last), std::string::npos) << run.output;
}

TEST(LevelPlayBotTest, ABadRangeIsRefused) {
    const auto run = Titan("bot --levels 0-30");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--levels: \"0-30\" must lie within 1-22"), std::string::npos) << run.output;
}

}  // namespace
