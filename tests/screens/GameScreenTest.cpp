// The switcher over the real screens, and the game screen: health, the damage flash, the eat button, the
// restart button and the surface whose taps go to the Titan.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "flow/GameController.h"
#include "humans/Human.h"
#include "screens/GUIManager.h"
#include "screens/GUIRectProgressBar.h"
#include "screens/GameScreen.h"
#include "screens/RewardOfferController.h"
#include "titan/TitanController.h"
#include "titan/TitanThrowBehaviour.h"
#include "vocabulary/FlowEvents.h"
#include "vocabulary/GameScreenEvents.h"

namespace screens_testing {
namespace {

using game::ScreenType;

// Takes the switcher through its screens, then drives the game screen by raising the events of the
// humans, the titan and the flow and by tapping named objects. Results are read from what is
// shown, from sizes and the overlay's alpha, and from counters fed by subscriptions. The game is
// built before anything else, and going to GameScreen is what sets the level up. Delays and fades
// advance as a test steps time, so a check placed straight after a raise sees the immediate effect
// and one placed after a step sees the delayed one.
class SwitcherTest : public ScreensTest {
protected:
    void SetUp() override { BuildGame(); }
};

TEST_F(SwitcherTest, OpensOnTheLoadingScreenWithTheCoinCounterHidden) {
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::LoadingScreen);
    EXPECT_TRUE(Shown("LoadingScreen"));
    EXPECT_FALSE(Shown("MainScreen"));
    EXPECT_FALSE(Shown("CoinCounter"));
    // No switch has been made yet, so there is no earlier screen, and callers have to expect null
    // here.
    EXPECT_EQ(Screens().GetPreviousScreen(), nullptr);
}

TEST_F(SwitcherTest, ShowsOneScreenAtATimeAndTheCoinCounterOverFive) {
    // The order of the rows matters, since each row expects the one above it as the previous
    // screen: on LevelResultScreen that is GameScreen. LoadingScreen stands in the middle so that
    // the coin counter has to hide and then come back.
    const struct {
        ScreenType type;
        bool coins;
    } cases[] = {
        {ScreenType::MainScreen, true},           {ScreenType::GameScreen, true},
        {ScreenType::LevelResultScreen, true},    {ScreenType::LoadingScreen, false},
        {ScreenType::LocationResultScreen, true}, {ScreenType::PlayerSettingsScreen, false},
        {ScreenType::LevelDefeatScreen, true},
    };
    ScreenType previous = Screens().CurrentScreen();
    for (const auto& c : cases) {
        const std::string name(engine::EnumName(c.type));
        Screens().GoToScreen(c.type);
        EXPECT_EQ(Screens().CurrentScreen(), c.type);
        EXPECT_EQ(Screens().GetPreviousScreen()->ScreenType(), previous) << name;
        // Seven rows against seven screens also catches an old screen left showing. The lookup
        // uses the enum's name, so each screen object must carry the name of its type.
        for (const auto& other : cases) {
            const std::string otherName(engine::EnumName(other.type));
            EXPECT_EQ(Shown(otherName), other.type == c.type) << otherName << " while on " << name;
        }
        EXPECT_EQ(Shown("CoinCounter"), c.coins) << name;
        previous = c.type;
    }
}

TEST_F(SwitcherTest, AScreenTypeWithNoScreenIsAnErrorThatChangesNothing) {
    Screens().GoToScreen(ScreenType::MainScreen);
    // Held by reference so that the erase below changes the switcher's own list and not a copy.
    auto& list = Screens().Screens();
    std::erase_if(list, [](const auto& s) { return s->ScreenType() == ScreenType::PlayerSettingsScreen; });
    Screens().GoToScreen(ScreenType::PlayerSettingsScreen);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "no PlayerSettingsScreen"));
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::MainScreen);
    EXPECT_TRUE(Shown("MainScreen"));
    // A switch that failed halfway would have recorded MainScreen as the previous one.
    EXPECT_EQ(Screens().GetPreviousScreen()->ScreenType(), ScreenType::LoadingScreen);
}

class GameScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        BuildGame();
        // Subscribed before the switch below, which raises the first level start; afterwards the
        // count would be 0 where the tests expect 1.
        initialized = game::GameScreenEvents::OnLevelInitialized.Subscribe([this] { ++levelStarts; });
        Screens().GoToScreen(ScreenType::GameScreen);
        screen = &Screen<game::GameScreen>();
    }
    bool EatShown() const { return Shown("EatButton"); }

    game::GameScreen* screen = nullptr;
    int levelStarts = 0;
    // Declared after the counter its handler changes, so it is destroyed, and the handler dropped,
    // first.
    engine::ScopedConnection initialized;
};

TEST_F(GameScreenTest, ShowingItAgainSetsTheLevelUpAgain) {
    EXPECT_EQ(levelStarts, 1);
    game::Human::OnHumanTaken.Raise();
    // Long enough for the eat button's quarter-second delay, so the button and the flash are both
    // up and the second showing has something to reset.
    StepSeconds(0.3);
    game::TitanController::OnDamageApplied.Raise();
    ASSERT_TRUE(EatShown());
    ASSERT_GT(screen->VignetteAlpha(), 0);
    // The screen is already current, yet the switch must still run its whole set-up.
    Screens().GoToScreen(ScreenType::GameScreen);
    EXPECT_EQ(levelStarts, 2);
    EXPECT_FALSE(EatShown());
    EXPECT_TRUE(Shown("RestartButton"));
    EXPECT_EQ(screen->VignetteAlpha(), 0);
}

TEST_F(GameScreenTest, HealthReadsCurrentOverFullAndTheBarFillsTheShare) {
    // The full value comes first and the current one second, the reverse of the text on the bar.
    // 87.5 of 100 is 7/8, so the fill below is 252 of 288 units.
    titan->SetHealthValues(100, 87.5f);
    game::TitanController::OnDamageApplied.Raise();
    EXPECT_EQ(TextOf("GameScreen/HealthBar/HpValue"), "87.5/100");
    const auto* fill = Named("Fill")->GetComponent<engine::ui::RectTransform>();
    // The authored bar runs from 0 to 288 units.
    EXPECT_FLOAT_EQ(fill->SizeDelta().x, 288 * 7.0f / 8.0f);
}

TEST(GUIRectProgressBarTest, FillsBetweenItsSizesAlongOneSideAndClamps) {
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("Bar");
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    auto* bar = o->AddComponent<game::GUIRectProgressBar>();
    for (bool vertical : {false, true}) {
        // The sizes run from 20 to 220, so a factor of 0.25 gives 20 + 0.25 * 200 = 70, while -1
        // and 3 are held at 20 and 220.
        bar->Configure(rect, 20, 220, vertical);
        for (auto [factor, size] :
             {std::pair{-1.0f, 20.0f}, {0.0f, 20.0f}, {0.25f, 70.0f}, {1.0f, 220.0f}, {3.0f, 220.0f}}) {
            // Two different sizes show which side was changed: at 0.25 the horizontal bar becomes
            // (70, 7) and the vertical one (5, 70).
            rect->SetSizeDelta({5, 7});
            bar->FillAmount(factor);
            EXPECT_EQ(rect->SizeDelta(), vertical ? engine::Vec2(5, size) : engine::Vec2(size, 7))
                << factor << (vertical ? " vertical" : "");
        }
    }
}

TEST_F(GameScreenTest, TheEatButtonShowsAQuarterSecondAfterATake) {
    game::Human::OnHumanTaken.Raise();
    StepSeconds(0.2);
    EXPECT_FALSE(EatShown());
    // The total is now 0.3 s, past the 0.25 s delay that 0.2 s had not reached.
    StepSeconds(0.1);
    EXPECT_TRUE(EatShown());
}

TEST_F(GameScreenTest, AThrowHidesTheEatButtonAndAHumanThrownEarlyNeverShowsIt) {
    game::Human::OnHumanTaken.Raise();
    StepSeconds(0.1);
    game::Human::OnHumanThrown.Raise();  // the delay stops
    // Twice the delay, so a timer that was still running would have shown the button by now.
    StepSeconds(0.5);
    EXPECT_FALSE(EatShown());

    // A second take must start a new delay, although the first one was cut short.
    game::Human::OnHumanTaken.Raise();
    StepSeconds(0.3);
    ASSERT_TRUE(EatShown());
    game::TitanThrowBehaviour::OnThrowStart.Raise();
    EXPECT_FALSE(EatShown());
}

TEST_F(GameScreenTest, EatingWaitsForAFreeTitanAndHidesTheButtonBeforeTheListenersHear) {
    game::Human::OnHumanTaken.Raise();
    StepSeconds(0.3);
    int eaten = 0;
    bool hiddenWhenHeard = false;
    engine::ScopedConnection c = game::GameScreen::OnHumanEaten.Subscribe([&] {
        ++eaten;
        // Read inside the handler, because a check after the tap could not tell whether the button
        // was hidden before or after the event.
        hiddenWhenHeard = !EatShown();
    });
    titan->SetIsBusy(true);
    TapNamed("EatButton");
    EXPECT_EQ(eaten, 0);
    EXPECT_TRUE(EatShown());
    titan->SetIsBusy(false);
    TapNamed("EatButton");
    // The tap made while the titan was busy is dropped and not kept for later; otherwise the count
    // would be 2.
    EXPECT_EQ(eaten, 1);
    EXPECT_TRUE(hiddenWhenHeard);
}

TEST_F(GameScreenTest, TheSurfaceSendsEveryTapToTheTitanButTheButtonsKeepTheirs) {
    std::vector<engine::Vec2> taps;
    engine::ScopedConnection c = game::GameScreen::OnGameScreenPointerDown.Subscribe(
        [&](const engine::ui::PointerEventData& e) { taps.push_back(e.position); });
    int restarts = 0;
    engine::ScopedConnection r = game::GameScreen::OnLevelRestart.Subscribe([&] { ++restarts; });
    engine::ui::TestInput::Tap(Eng(), {360, 640});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], engine::Vec2(360, 640));
    TapNamed("RestartButton");
    // The health bar and the coin counter let taps through; the restart button keeps its own.
    TapNamed("HealthBar");
    // The open spot and the health bar each add a tap and the restart button adds none, which
    // makes 2.
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(restarts, 1);
}

TEST_F(GameScreenTest, ARestartDuringTheWaitAfterAWinIsIgnored) {
    game::RewardOfferController& offers = *game::RewardOfferController::Instance();
    int restarts = 0;
    engine::ScopedConnection r = game::GameScreen::OnLevelRestart.Subscribe([&] { ++restarts; });
    game::FlowEvents::OnAllHumansDestroyed.Raise(game::DestroyedTarget{});
    ASSERT_TRUE(level->LevelEnded());
    ASSERT_TRUE(offers.IsLevelCompleted());
    // Part of the wait has passed: the level has ended but the results are not up yet, so the
    // restart button can still be tapped.
    StepSeconds(1);
    TapNamed("RestartButton");
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(offers.IsLevelCompleted()) << "the win's offer stands";
    // About 2.1 s after the win the results must be showing, so the ignored tap did not cancel the
    // wait either.
    StepSeconds(1.1);
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::LevelResultScreen);
}

// The game scene's flash: the rise takes 0 s, so it turns the overlay fully on at once; the fall brings
// it down over 0.6 s.
TEST_F(GameScreenTest, AFlashTurnsOnAtOnceAndFallsBack) {
    game::TitanController::OnDamageApplied.Raise();
    EXPECT_FLOAT_EQ(screen->VignetteAlpha(), 1);
    float last = 1;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // Equal values are allowed, so a frame in which the fall has not moved yet still passes.
        EXPECT_LE(screen->VignetteAlpha(), last) << frame;
        last = screen->VignetteAlpha();
    }
    // At 60 frames a second, 30 frames are 0.5 s of the 0.6 s fall; an even fall would stand near
    // 0.17 here.
    EXPECT_LT(last, 0.25f);
    StepSeconds(1);
    EXPECT_LT(screen->VignetteAlpha(), 0.05f);
    // Brings the total to about 5.5 s, past the five-second check, so the alpha must now be
    // exactly 0 and not merely small.
    StepSeconds(4);
    EXPECT_EQ(screen->VignetteAlpha(), 0) << "the five-second check clears what the fall left";
}

TEST_F(GameScreenTest, ASecondHitFlashesAgainWhileTheFirstFadeRuns) {
    game::TitanController::OnDamageApplied.Raise();
    StepSeconds(0.3);
    // Makes sure the first fade has really lowered the overlay, so that the 1 below can come only
    // from the second hit.
    ASSERT_LT(screen->VignetteAlpha(), 0.9f);
    game::TitanController::OnDamageApplied.Raise();
    EXPECT_FLOAT_EQ(screen->VignetteAlpha(), 1);
    StepSeconds(0.1);
    EXPECT_GT(screen->VignetteAlpha(), 0);
}

TEST_F(GameScreenTest, AHumanThrownDuringAFlashClearsIt) {
    game::TitanController::OnDamageApplied.Raise();
    Step(3);
    ASSERT_GT(screen->VignetteAlpha(), 0.5f);
    game::Human::OnHumanThrown.Raise();
    EXPECT_EQ(screen->VignetteAlpha(), 0);
    // A fade that was still running would write its own value over the 0 within these frames.
    Step(10);
    EXPECT_EQ(screen->VignetteAlpha(), 0) << "the fades stopped with it";
}

// With the Part's default times both fades take a second: the fall, started a frame later, resumes after
// the rise and its value stands, so the overlay falls from where the rise got in its first frame.
TEST_F(GameScreenTest, WithARiseOfASecondTheFallWins) {
    screen->SetVignetteTimes(1, 1);
    game::TitanController::OnDamageApplied.Raise();
    // The rise now takes time, so the raise alone leaves the overlay at 0, unlike the authored
    // flash, which is at 1 straight away.
    EXPECT_EQ(screen->VignetteAlpha(), 0);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // The rise's first frame reaches 1/60, about 0.017, and the fall goes down from there; the
        // small extra allows for rounding. If the rise won instead, the alpha would climb towards
        // 1 over these 60 frames.
        EXPECT_LE(screen->VignetteAlpha(), 1.0f / 60 + 1e-4f) << frame;
    }
}

}  // namespace
}  // namespace screens_testing
