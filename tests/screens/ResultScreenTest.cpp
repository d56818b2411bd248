// The result screens: what they show, what they report, and that each showing pays once, whatever order
// the plain click and the rewarded video's reward come in.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "screens/GUIManager.h"
#include "screens/ResultScreens.h"
#include "screens/RewardedButton.h"
#include "vocabulary/FlowEvents.h"

namespace screens_testing {
namespace {

using game::ScreenType;

// The level's population counts every human as killed (ratio 1): the level pays its full reward, 50 coins
// in the first location, and the video twice that.
class ResultScreenTest : public ScreensTest {
protected:
    // The game is built first because the level controller's instance comes with the scene. The
    // two subscriptions count how often a screen asks to move on or to restart. They are declared
    // after the counters, so they are destroyed before them.
    void SetUp() override {
        BuildGame({.coins = 5, .humans = true});
        game::LevelController::Instance()->Initialize();
        next = game::FlowEvents::OnNextLevelClicked.Subscribe([this] { ++moveOns; });
        restart = game::FlowEvents::OnRestartClicked.Subscribe([this] { ++restarts; });
    }
    float Coins() const { return game::PlayerController::Instance()->Money(); }
    void Show(ScreenType type) { Screens().GoToScreen(type); }

    int moveOns = 0;
    int restarts = 0;
    engine::ScopedConnection next;
    engine::ScopedConnection restart;
};

TEST_F(ResultScreenTest, AWinShowsTheTallyAndTheCoinsAndReportsTheOffer) {
    // The tally goes in before the screen is shown, since showing it is what fills the labels and
    // sends the event.
    game::LevelController::Instance()->IncrementDestroyedTargets(
        {.HumansCount = 7, .TreesCount = 2, .BuildingsCount = 3});
    Show(ScreenType::LevelResultScreen);
    auto& screen = Screen<game::LevelResultScreen>();
    EXPECT_EQ(screen.EarnedMoney(), 50);
    EXPECT_EQ(screen.RewardedMoney(), 100);
    EXPECT_EQ(screen.LevelLabel()->GetText(), "Level 1");
    EXPECT_EQ(screen.HumansKilledCount()->GetText(), "7");
    EXPECT_EQ(screen.BuildingsDestroyedCount()->GetText(), "3");
    EXPECT_EQ(screen.TreesDestroyedCount()->GetText(), "2");
    // Read before any time has passed: GetText must give the final amount at once, even while the
    // label is still counting up.
    EXPECT_EQ(screen.MoneyAmount()->GetText(), "50");
    StepSeconds(1);  // the labels have counted up to what was written
    EXPECT_EQ(screen.MoneyAmount()->GetText(), "50");
    EXPECT_EQ(TextOf("LevelResultScreen/Card/RewardButton/Face/Money"), "100");

    const auto& outcome = analytics.Last("game_complete_level");
    const char* keys[] = {"coins_earned", "attempts_count", "level_number", "sublevel_id", "coins"};
    // The list must have exactly these keys in this order, and the size is checked first because
    // the loop indexes into it.
    ASSERT_EQ(outcome.params.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(outcome.params[i].key, keys[i]);
    EXPECT_EQ(std::get<int32_t>(outcome.params[0].value), 50);
    EXPECT_EQ(std::get<int32_t>(outcome.params[1].value), 1);
    EXPECT_EQ(std::get<std::string>(*Param(analytics.Last("offer_show_popup"), "popup_name")),
              "result_screen_multi_coins");
}

TEST_F(ResultScreenTest, TheLocationScreenShowsTheLocationsTotals) {
    game::LevelController& levels = *game::LevelController::Instance();
    // The location's total is set well above this level's 4 humans, so a screen that showed the
    // level's own count would fail the check against "4".
    levels.IncrementLocationHumanKilledCount(30);
    levels.IncrementDestroyedTargets({.HumansCount = 4, .TreesCount = 0, .BuildingsCount = 1});
    Show(ScreenType::LocationResultScreen);
    auto& screen = Screen<game::LocationResultScreen>();
    EXPECT_EQ(screen.HumansKilledCount()->GetText(), std::to_string(levels.LocationHumanKilledCount()));
    EXPECT_NE(screen.HumansKilledCount()->GetText(), "4");
    // This screen has no level label, and the getter says so with a null pointer.
    EXPECT_EQ(screen.LevelLabel(), nullptr);
}

// Built on ScreensTest and not on ResultScreenTest, whose SetUp would already have built a game at
// another level.
TEST_F(ScreensTest, TheLastLevelOfALocationEndsOnTheLocationScreenWithItsTotals) {
    BuildGame({.startLevel = 5});  // the fifth and last level of the first location
    game::LevelController& levels = *game::LevelController::Instance();
    // Guards the setup: if the location had more than five levels, the win would not be its last
    // one and the rest of the test would mean nothing.
    ASSERT_EQ(levels.CurrentLocationLevel(), levels.LocationLevelsCount());
    levels.IncrementLocationHumanKilledCount(20);
    // The 6 humans of this level join the 20 counted before, which gives the 26 on the label.
    game::FlowEvents::OnAllHumansDestroyed.Raise({.HumansCount = 6, .TreesCount = 1, .BuildingsCount = 2});
    StepSeconds(2.1);
    ASSERT_EQ(Screens().CurrentScreen(), ScreenType::LocationResultScreen);
    auto& screen = Screen<game::LocationResultScreen>();
    StepSeconds(1);  // the label has counted up
    EXPECT_EQ(screen.HumansKilledCount()->GetText(), "26") << "the location's humans, this level's included";
    EXPECT_EQ(levels.CurrentLocationLevel(), 1) << "the counter moved on to the next location";
}

struct PayCase {
    const char* what;
    // In order: 'p' plain click, 'r' rewarded click, 'g' the video's reward granted, 'f' the video failed,
    // 'l' the screen left (to the loading screen).
    const char* steps;
    float coins;  // after the steps (5 to start with)
    int moveOns;
    // Expected number of offer_skip_popup events. A plain click sends one only when it is the
    // click that settles the showing, so "rgp" expects 0.
    size_t skips;
};

class PaidOnceTest : public ResultScreenTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PaidOnceTest, EachShowingPaysOnce) {
    const PayCase& c = GetParam();
    Show(ScreenType::LevelResultScreen);
    // Index of the next request to settle. Grants and failures share it, so videos are settled in
    // the order they were asked for: "rrgg" grants request 0 and then request 1.
    size_t video = 0;
    for (const char* s = c.steps; *s; ++s) {
        switch (*s) {
            case 'p':
                // Pressed directly and not through a tap, so the steps follow each other without a
                // frame in between.
                ButtonNamed("PlainButton").Press();
                break;
            case 'r':
                ButtonNamed("RewardButton").Press();
                break;
            case 'g':
                ads.Grant(video++);
                break;
            case 'f':
                ads.Fail(video++);
                break;
            case 'l':
                Show(ScreenType::LoadingScreen);
                break;
        }
    }
    // From 5 coins, a plain click gives 5 + 50 = 55 and a reward 5 + 100 = 105. Any other sum
    // means that a showing paid twice or not at all.
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(moveOns, c.moveOns);
    EXPECT_EQ(analytics.Count("offer_skip_popup"), c.skips);
}

// Whichever payment comes first settles the showing. In "rpg" the click pays 50 and moves on, and
// the later reward adds nothing. A failed video settles nothing, so the click after it still pays.
// Leaving the screen drops the pending reward, and the coins stay at 5.
INSTANTIATE_TEST_SUITE_P(Orders, PaidOnceTest,
                         ::testing::Values(PayCase{"plain click", "p", 55, 1, 1},
                                           PayCase{"reward instead of the click", "rg", 105, 1, 0},
                                           PayCase{"reward before the click", "rgp", 105, 1, 0},
                                           PayCase{"reward after the click", "rpg", 55, 1, 1},
                                           PayCase{"reward after the screen was left", "rlg", 5, 0, 0},
                                           PayCase{"a failed video, then the click", "rfp", 55, 1, 1},
                                           PayCase{"two videos, two rewards", "rrgg", 105, 1, 0}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase_if(name, [](char ch) { return ch == ' ' || ch == ','; });
                             return name;
                         });

// Request 0 belongs to the first showing, so granting it during the second must neither pay nor
// move on. It must not use up the second showing either: the plain click afterwards still pays 50.
TEST_F(ResultScreenTest, ARewardForAnEarlierShowingPaysNothingOnALaterOne) {
    Show(ScreenType::LevelResultScreen);
    ButtonNamed("RewardButton").Press();
    Show(ScreenType::LoadingScreen);
    Show(ScreenType::LevelResultScreen);
    ads.Grant(0);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(moveOns, 0);
    ButtonNamed("PlainButton").Press();
    EXPECT_EQ(Coins(), 55);
}

// The video pays here as it does after a win, 5 + 100 = 105, but the screen then asks for a
// restart and not for the next level, and reports a failed level only.
TEST_F(ResultScreenTest, TheDefeatScreenRestartsAndReportsTheFailure) {
    Show(ScreenType::LevelDefeatScreen);
    ButtonNamed("RewardButton").Press();
    EXPECT_EQ(analytics.Count("offer_accept_popup"), 1u) << "sent at once, before the video's outcome";
    EXPECT_EQ(ads.rewarded[0].placement, "result_screen_multi_coins");
    ads.Grant(0);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(moveOns, 0);
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(analytics.Count("game_fail_level"), 1u);
    EXPECT_EQ(analytics.Count("game_complete_level"), 0u);
}

TEST_F(ResultScreenTest, TheVideosAmountIsTheMultipleCutToWholeCoinsButAtLeastTheMinimum) {
    Show(ScreenType::LevelResultScreen);
    auto* reward = Find<game::RewardedButton>();
    // The amount is doubled, with a floor of 10: 4 would give 8 and is raised to 10, 5 gives
    // exactly 10, and 6 gives 12. The first pair is spelled out because it fixes the type of the
    // whole list.
    for (auto [earned, paid] : {std::pair{35, 70}, {4, 10}, {0, 10}, {5, 10}, {6, 12}})
        EXPECT_EQ(reward->SetMoneyValue(earned), paid) << earned;
}

}  // namespace
}  // namespace screens_testing
