// The balance report: the level numbering, the ranges on its command line, and the goal's verdict.

#include <gtest/gtest.h>

#include "tools/BalanceReport.h"

namespace {

// Indices 1 to 10 are the list levels, 11 to 16 the Forest pool and 17 to 22 the Sand pool. The
// sixth entry of a pool shares the level number of its fifth, so from index 16 on the level runs
// one behind the index, and by 22 it is two behind.
TEST(BalanceReportTest, LevelsOfTheReportMapToTheListAndThePools) {
    const struct {
        int index;
        int level;
        const char* label;
    } cases[] = {{1, 1, "Level1"},    {10, 10, "Level10"}, {11, 11, "Forest1"}, {15, 15, "Forest5"},
                 {16, 15, "Forest6"}, {17, 16, "Sand1"},   {21, 20, "Sand5"},   {22, 20, "Sand6"}};
    for (const auto& c : cases) {
        const auto level = tools::ReportLevelFor(c.index);
        ASSERT_TRUE(level) << c.index;
        EXPECT_EQ(level->level, c.level) << c.index;
        EXPECT_EQ(level->Label(), c.label) << c.index;
    }
    EXPECT_FALSE(tools::ReportLevelFor(0));
    EXPECT_FALSE(tools::ReportLevelFor(23));
}

// A range is a comma-separated list of single numbers and from-to pairs within the given bounds.
// One bad part refuses the whole text: "1-23" is not cut to 22 and "1,,2" does not skip the gap.
TEST(BalanceReportTest, RangesReadAsAPlayerWritesThem) {
    std::string error;
    EXPECT_EQ(*tools::ParseRange("1-3,7", 1, 22, error), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(*tools::ParseRange("5", 1, 22, error), (std::vector<int>{5}));
    for (const char* bad : {"", "0-3", "3-1", "1-23", "a", "1-", "1,,2", "2x"})
        EXPECT_FALSE(tools::ParseRange(bad, 1, 22, error)) << bad;
}

TEST(BalanceReportTest, TheGoalNeedsEveryListLevelWonInTimeAndIdleLosses) {
    auto game = [](int index, int seed, bool idle, bool won, bool lost, double seconds) {
        tools::GameResult r;
        r.index = index;
        r.seed = seed;
        r.idle = idle;
        r.won = won;
        r.lost = lost;
        r.seconds = seconds;
        r.titanHealth = 50;
        r.titanFullHealth = 100;
        r.taps = 30;
        return r;
    };
    // The 59 s win here and the 61 s win added below hold the time limit from both sides. Index 12
    // lies past the ten list levels.
    std::vector<tools::GameResult> results = {
        game(2, 1, false, true, false, 40), game(2, 1, true, false, false, 90),
        game(3, 1, false, true, false, 59), game(3, 1, true, false, true, 70),
        game(12, 1, false, false, false, 90)};
    std::string why;
    EXPECT_TRUE(tools::GoalMet(results, why))
        << why;  // an idle win on level 2 and a lost pool level are fine
    // With a single played game both time columns read 59.0, and 50 of 100 health reads 50 %.
    const std::string table = tools::BalanceMarkdown(results, "scripts/balance.sh");
    EXPECT_NE(table.find("| 3 | Level3 | 1/1 | 59.0 | 59.0 | 50 % | 30 | 1/1 | 70.0 |"), std::string::npos)
        << table;
    EXPECT_NE(table.find("The goal holds."), std::string::npos) << table;

    // One game breaks the time rule and the other the idle rule. Both must appear in the text, so
    // the check may not stop at the first failure.
    results.push_back(game(4, 1, false, true, false, 61));
    results.push_back(game(5, 2, true, false, false, 90));
    EXPECT_FALSE(tools::GoalMet(results, why));
    EXPECT_NE(why.find("Level4 seed 1: won after 61.0 s"), std::string::npos) << why;
    EXPECT_NE(why.find("Level5 seed 2: an idle Titan did not lose"), std::string::npos) << why;
    const auto line = tools::GameResult::FromJson(results.back().ToJson());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->index, 5);
    EXPECT_TRUE(line->idle);
    // An unreadable line gives an empty result.
    EXPECT_FALSE(tools::GameResult::FromJson("bot-result {broken"));
}

}  // namespace
