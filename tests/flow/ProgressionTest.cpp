// Level progression, the wallet, and the level's end as the flow sees them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FlowFixture.h"
#include "engine/platform/Files.h"
#include "flow/ApplicationController.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"
#include "vocabulary/FlowEvents.h"

using namespace game;
using flow_testing::FlowTest;

namespace {

// Numbers start at 1: Named("Sand", 3) gives Sand1, Sand2 and Sand3.
std::vector<Level> Named(const std::string& prefix, int count) {
    std::vector<Level> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({prefix + std::to_string(i)});
    return out;
}

// Puts the wallet and the level counter on one object, with ten fixed levels and a pool of six
// scenes for each location type. The lists are filled before the first Step, so that frame already
// sees them.
class ProgressionTest : public FlowTest {
protected:
    void SetUp() override {
        engine::SceneObject* controllers = Make("Controllers");
        player = controllers->AddComponent<PlayerController>();
        level = controllers->AddComponent<LevelController>();
        level->Levels() = Named("Level", 10);
        level->ForestLevels() = Named("Forest", 6);
        level->SandLevels() = Named("Sand", 6);
        Step();
    }
    // Moves the counter directly, without the win event, the result delay or the screens.
    void Win(int times = 1) {
        for (int i = 0; i < times; ++i)
            level->IncrementLevel();
    }
    PlayerController* player = nullptr;
    LevelController* level = nullptr;
};

// A location has five levels, and the types alternate: levels 1 to 5 are location 1 (forest), 6 to
// 10 location 2 (sand), 11 to 15 location 3 (forest). The scene comes from the fixed list up to
// level 10 and from the pool of the location's type after that.
TEST_F(ProgressionTest, FixedListThenRandomPoolsOfAlternatingLocations) {
    EXPECT_EQ(level->GetSceneName(), "Level1");
    // Level 5, the last of location 1; the next win opens location 2.
    Win(4);
    EXPECT_TRUE(level->CheckIfLocationLevelLast());
    Win();
    EXPECT_EQ(level->CurrentLevel(), 6);
    EXPECT_EQ(level->CurrentLocationId(), 2);
    EXPECT_EQ(level->CurrentLocationLevel(), 1);
    EXPECT_EQ(level->CurrentLocationType(), LocationType::Sand);
    Win(4);
    EXPECT_EQ(level->GetSceneName(), "Level10") << "the fixed list's last entry";
    Win();
    const std::string eleventh = level->GetSceneName();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(eleventh.rfind("Forest", 0), 0u) << "location 3 is forest again: " << eleventh;
    EXPECT_NE(eleventh, "Forest6") << "a pool's last entry is never drawn";
    EXPECT_EQ(level->GetSceneName(), eleventh) << "restarting a random level reloads the same scene";
    level->SetDebugLevelName("Sandbox");
    EXPECT_EQ(level->GetSceneName(), "Sandbox");
}

TEST_F(ProgressionTest, RandomDrawIsKeptAcrossARestartAndClearedAtTheEndOfItsLocation) {
    Win(10);  // level 11, location 3 (forest), random
    // Asking for the name makes the draw, so it must come before RandomIndexes is read. The draw
    // holds five indexes, one for each level of the location.
    const std::string drawn = level->GetSceneName();
    const std::vector<int> draw = level->RandomIndexes();
    ASSERT_EQ(draw.size(), 5u);
    Step();  // saved at the end of the frame the draw was made in
    // Stands in for a restart: the state is read again from the saved record.
    level->LoadProgress();
    EXPECT_EQ(level->RandomIndexes(), draw);
    EXPECT_EQ(level->GetSceneName(), drawn);

    // Level 11 plus five wins is level 16, the first of location 4, so the old indexes no longer
    // apply.
    Win(5);  // location 3 done
    EXPECT_TRUE(level->RandomIndexes().empty());
    // A pause is another moment at which state is saved, so a draw still held in memory would be
    // written again here.
    Eng().SetPaused(true);
    EXPECT_FALSE(Saves::Exists(LevelController::RANDOM_LEVELS_STORAGE_NAME))
        << "a finished location's draw never comes back";
}

TEST_F(ProgressionTest, ProgressSurvivesWithoutAPauseOnceTheFrameEnds) {
    Win(3);
    // Ending the frame is enough to save; nothing here pauses or saves explicitly.
    Step();
    level->LoadProgress();
    EXPECT_EQ(level->CurrentLevel(), 4);
    EXPECT_EQ(level->CurrentLocationLevel(), 4);
}

TEST_F(ProgressionTest, CorruptOrOutOfRangeSavesStartTheGameFresh) {
    engine::Data().Write("level_data_storage.dat", "{ not json");
    engine::LogCapture capture;
    level->LoadProgress();
    EXPECT_EQ(level->CurrentLevel(), 1);
    EXPECT_TRUE(engine::Data().Exists("level_data_storage.dat.corrupt"));
    EXPECT_FALSE(engine::Data().Exists("level_data_storage.dat"));

    const int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        LevelStatistics stats;
    };
    // The fields are level, location, level within the location, then three tallies. Each row
    // breaks a rule: in the first, the level within the location is 7 where 5 is the highest; in
    // the fifth, location 4 cannot be reached by level 3.
    const Case cases[] = {
        {"location level outside 1..5", {9, 2, 7, 0, 0, 0}},
        {"level 0", {0, 1, 1, 0, 0, 0}},
        {"level near the int limit", {kMax - 1, 1, 1, 0, 0, 0}},
        {"level beyond reach", {LevelController::kMaxLevel + 1, 1, 1, 0, 0, 0}},
        {"location ahead of the level", {3, 4, 1, 0, 0, 0}},
        {"location at the limit", {kMax, kMax, 1, 0, 0, 0}},
        {"negative tally", {6, 2, 1, -5, 0, 0}},
        {"tally near the limit", {6, 2, 1, 0, kMax - 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelStatistics stats = c.stats;
        Saves::Save(LevelController::LEVEL_STORAGE_NAME, stats);
        // Drops the messages of the case before, so each record has to cause its own error.
        capture.Clear();
        level->LoadProgress();
        EXPECT_EQ(level->CurrentLevel(), 1);
        EXPECT_EQ(level->CurrentLocationId(), 1);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "out of range"));
    }
    // The last values the game accepts still advance without overflow.
    LevelStatistics edge{LevelController::kMaxLevel,        LevelController::kMaxLevel, 5, 0, 0,
                         LevelController::kMaxLocationTally};
    Saves::Save(LevelController::LEVEL_STORAGE_NAME, edge);
    level->LoadProgress();
    ASSERT_EQ(level->CurrentLevel(), LevelController::kMaxLevel);
    // Adding kMax to the highest accepted tally has to stop at kMax instead of wrapping round.
    level->IncrementLocationTreesDestroyedCount(kMax);
    EXPECT_EQ(level->LocationTreesDestroyedCount(), kMax);
    level->IncrementLevel();
    EXPECT_EQ(level->CurrentLocationId(), LevelController::kMaxLevel + 1);
    level->Initialize();
    // The base reward is 40 + 10 x location. With location kMaxLevel + 1 that is 50 + 10 x
    // kMaxLevel.
    EXPECT_EQ(player->RewardMoney(), 50 + 10 * LevelController::kMaxLevel);
}

TEST_F(ProgressionTest, ASavedDrawThatDoesNotFitThePoolIsDrawnAnew) {
    // In order: too few indexes for five levels, one past the pool's end, a negative one, and a
    // repeated one. A good draw is five different indexes in whatever order.
    const std::vector<std::vector<int>> bad = {
        {0, 1, 2}, {0, 1, 2, 3, 99}, {0, 1, 2, 3, -1}, {0, 1, 1, 2, 3}};
    for (const auto& indexes : bad) {
        RandomLevelIndexes record{indexes};
        Saves::Save(LevelController::RANDOM_LEVELS_STORAGE_NAME, record);
        level->LoadProgress();
        EXPECT_TRUE(level->RandomIndexes().empty());
    }
    RandomLevelIndexes good{{4, 0, 2, 1, 3}};
    Saves::Save(LevelController::RANDOM_LEVELS_STORAGE_NAME, good);
    level->LoadProgress();
    EXPECT_EQ(level->RandomIndexes(), good.Indexes);
}

TEST_F(ProgressionTest, TooSmallPoolIsReportedAndTheDrawEnds) {
    level->SandLevels() = Named("Sand", 3);
    Win(5);  // location 2: sand; level 6 comes from the fixed list
    // Without the fixed list, level 6 has to draw from the sand pool. Its last entry is never
    // drawn, so three scenes leave two candidates for five places; the shortage is logged and a
    // scene name is still returned.
    level->Levels().clear();
    engine::LogCapture capture;
    const std::string scene = level->GetSceneName();
    EXPECT_FALSE(scene.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no value left"));
}

TEST_F(ProgressionTest, RewardIsInTensAndGrowsWithTheLocation) {
    struct Case {
        int location;
        float coeff;
        int expected;
    };
    // The base is 40 + 10 x location, times the coefficient, rounded to tens with halves going to
    // the even ten: 65 gives 60, 75 gives 80 and 25 gives 20.
    const Case cases[] = {{1, 1.0f, 50}, {1, 1.3f, 60}, {1, 1.5f, 80}, {1, 0.5f, 20}, {3, 1.0f, 70}};
    for (const Case& c : cases) {
        level->InitLevelSettings();
        // Five wins a location: location 3 needs (3 - 1) x 5 = 10.
        Win((c.location - 1) * 5);
        // Recomputes the reward for the location just reached.
        level->Initialize();
        EXPECT_EQ(player->GetLevelRewardMoney(c.coeff), c.expected) << c.location << " x" << c.coeff;
    }
}

TEST_F(ProgressionTest, WalletEventsAndTheSavedSettings) {
    std::vector<std::string> seen;
    engine::ScopedConnection money = PlayerController::OnMoneyIncomeChanged.Subscribe(
        [&](float m) { seen.push_back("money " + std::to_string(int(m))); });
    engine::ScopedConnection sound = PlayerController::OnSoundStateChanged.Subscribe(
        [&](bool on) { seen.push_back(on ? "sound on" : "sound off"); });
    player->IncreaseMoney(120);
    player->ReduceMoney(20);
    player->SwitchHapticOn(false);
    player->SwitchSoundOn(false);
    // The money event carries the new balance, not the change, so spending 20 of 120 reports 100.
    // The haptic switch raises neither of these events and shows only in the saved record.
    EXPECT_EQ(seen, (std::vector<std::string>{"money 120", "money 100", "sound off"}));
    // Pausing writes the record that is loaded next.
    Eng().SetPaused(true);
    auto saved = Saves::Load<PlayerSettings>(PlayerController::PLAYER_STORAGE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->Money, 100);
    EXPECT_FALSE(saved->SoundOn);
    EXPECT_FALSE(saved->HapticOn);
}

TEST_F(ProgressionTest, ASavedBalanceOutOfRangeStartsANewWallet) {
    // NaN compares false with every number, so a check written only as "below zero or above the
    // limit" would let it through.
    for (float money : {-1.f, 2e9f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        PlayerSettings record{money, false, false};
        Saves::Save(PlayerController::PLAYER_STORAGE_NAME, record);
        engine::Destroy(player);
        // Runs a frame so that the old controller is gone before a new one reads the record.
        Step();
        player = Make("Wallet")->AddComponent<PlayerController>();
        EXPECT_EQ(player->Money(), 0.f) << money;
        EXPECT_FALSE(player->SoundOn()) << "the rest of the record is kept";
        EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "balance"));
    }
}

// Adds the controller that turns a win event into the delayed result step. The base SetUp runs
// first, so the wallet and the level counter already exist when it starts.
class LevelEndTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        game = Make("Level")->AddComponent<GameController>();
        Step();
    }
    // Runs just past the two-second delay, so on return the result screen has been requested and
    // the counter has moved.
    void WinLevel() {
        FlowEvents::OnAllHumansDestroyed.Raise(DestroyedTarget{12, 1, 2});
        StepSeconds(2.05);
    }
    GameController* game = nullptr;
};

TEST_F(LevelEndTest, MilestoneEventsForTheListedLevelsOnly) {
    const std::vector<int> milestones{1, 3, 7, 14, 30, 60};
    for (int current = 1; current <= 60; ++current) {
        ASSERT_EQ(level->CurrentLevel(), current);
        services.calls.clear();
        // One controller serves all sixty levels here. Without resetting the flag, it would ignore
        // each win after the first.
        game->SetLevelEnded(false);
        WinLevel();
        const bool expected = std::find(milestones.begin(), milestones.end(), current) != milestones.end();
        EXPECT_EQ(services.Count("event level_" + std::to_string(current) + "_finished"), expected ? 1u : 0u)
            << "level " << current;
    }
}

TEST_F(LevelEndTest, ResultScreenComesTwoSecondsLaterRightAfterTheInterstitial) {
    FlowEvents::OnAllHumansDestroyed.Raise(DestroyedTarget{12, 1, 2});
    EXPECT_TRUE(game->LevelEnded());
    // Nothing may be requested at 1.95 s; the next 0.1 s crosses the two-second mark. The level
    // counts as ended from the moment of the win.
    StepSeconds(1.95);
    EXPECT_TRUE(services.calls.empty());
    StepSeconds(0.1);
    ASSERT_GE(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0], "interstitial before_result_screen");
    EXPECT_EQ(services.calls[1], "screen LevelResultScreen");
    EXPECT_EQ(level->CurrentLevel(), 2);
    EXPECT_EQ(level->LevelHumanKilledCount(), 12);
}

// Four wins lead to level 5, the last of location 1. If the screen were chosen after the counter
// moved, level 6 would not be a last level and the ordinary result screen would appear.
TEST_F(LevelEndTest, LastLevelOfALocationShowsTheLocationResultChosenBeforeTheCounterMoves) {
    Win(4);
    WinLevel();
    EXPECT_EQ(services.Count("screen LocationResultScreen"), 1u);
    EXPECT_EQ(level->CurrentLocationId(), 2);
}

TEST_F(LevelEndTest, RestartFromTheGameScreenIsIgnoredOnceTheLevelHasEnded) {
    Make("App")->AddComponent<ApplicationController>();
    FlowEvents::OnAllHumansDestroyed.Raise(DestroyedTarget{});
    // Raised inside the two seconds between the win and its result, when a reload would drop the
    // pending step.
    FlowEvents::OnLevelRestart.Raise();
    StepSeconds(2.1);
    EXPECT_EQ(services.Count("screen LoadingScreen"), 0u) << "the win is neither lost nor counted twice";
    EXPECT_EQ(level->CurrentLevel(), 2);
}

// If disabling left the old handler in place, one death after re-enabling would report two
// failures. The failure does not keep the first win after it from counting; the second win finds
// the level already ended.
TEST_F(LevelEndTest, SecondWinIsIgnoredAndReEnablingKeepsOneSubscription) {
    int failed = 0;
    engine::ScopedConnection c = GameController::OnLevelFailed.Subscribe([&] { ++failed; });
    game->SetEnabled(false);
    game->SetEnabled(true);
    FlowEvents::OnTitanDeath.Raise();
    EXPECT_EQ(failed, 1);
    FlowEvents::OnAllHumansDestroyed.Raise(DestroyedTarget{});
    FlowEvents::OnAllHumansDestroyed.Raise(DestroyedTarget{});
    StepSeconds(2.1);
    EXPECT_EQ(level->CurrentLevel(), 2) << "one win counted once";
}

}  // namespace
