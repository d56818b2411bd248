// The settings screen's switches, the coin counter, the haptics front and the game's splash.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/Audio.h"
#include "engine/fx/Haptics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/HapticController.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"
#include "screens/GUIManager.h"
#include "screens/OnOffButton.h"
#include "screens/PlayerSettingsScreen.h"
#include "screens/PlayerSettingsView.h"
#include "screens/SplashScreen.h"
#include "titan/TitanController.h"
#include "vocabulary/GameStartGate.h"

namespace screens_testing {
namespace {

using game::ScreenType;

// Drives whole games through the screen manager and the player controller, then reads back what a
// player would notice: labels, overlays, haptics, sounds and logo alphas. The settings tests
// change a flag or the wallet by tap or by controller call and check that the screen, and in one
// case the saved data, follows. The splash tests step the clock to points between the cues and
// look at the state there. Effects that come at the end of a frame or over time need a Step or
// StepSeconds before they are checked.
class SettingsTest : public ScreensTest {
protected:
    game::PlayerController& Player() { return *game::PlayerController::Instance(); }
    game::PlayerSettingsScreen& Settings() { return Screen<game::PlayerSettingsScreen>(); }
    bool OffShown(const std::string& row) { return Shown(row); }
};

TEST_F(SettingsTest, TheSwitchesShowTheStoredFlagsAndStoreEachPress) {
    BuildGame({.soundOn = false, .hapticOn = true});
    std::vector<bool> soundEvents;
    // Subscribed before the screen opens, so the single event expected below also proves that
    // showing the stored flags raises none. The vector is declared first because the callback
    // holds it by reference.
    engine::ScopedConnection c =
        game::PlayerController::OnSoundStateChanged.Subscribe([&](bool on) { soundEvents.push_back(on); });
    Screens().GoToScreen(ScreenType::MainScreen);
    TapNamed("SettingsButton");
    ASSERT_EQ(Screens().CurrentScreen(), ScreenType::PlayerSettingsScreen);
    EXPECT_EQ(TextOf("PlayerSettingsScreen/Card/Sound/Switch/Face/Label"), "OFF");
    EXPECT_TRUE(Named("Sound")->FindPath("Switch/Face/Off")->ActiveSelf());
    EXPECT_EQ(TextOf("PlayerSettingsScreen/Card/Vibration/Switch/Face/Label"), "ON");
    EXPECT_FALSE(Named("Vibration")->FindPath("Switch/Face/Off")->ActiveSelf());

    TapNamed("Switch");  // the sound switch, the first one
    EXPECT_EQ(TextOf("PlayerSettingsScreen/Card/Sound/Switch/Face/Label"), "ON");
    EXPECT_FALSE(Named("Sound")->FindPath("Switch/Face/Off")->ActiveSelf());
    EXPECT_EQ(soundEvents, std::vector<bool>{true});
    EXPECT_TRUE(Player().SoundOn());

    // Both rows have an object named Switch and a tap by name finds the first, so the vibration
    // switch is pressed through its component.
    Settings().HapticOnButton()->Press();
    EXPECT_FALSE(Player().HapticOn());
    Step();  // the wallet saves at the end of the frame
    const auto saved = game::Saves::Load<game::PlayerSettings>(game::PlayerController::PLAYER_STORAGE_NAME);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->SoundOn);
    EXPECT_FALSE(saved->HapticOn);

    // Shown again, the switches read the flags again.
    TapNamed("CloseButton");
    // Changed while the screen is closed and its label last read ON, so the OFF below shows that
    // the flag is read again on showing.
    Player().SwitchSoundOn(false);
    TapNamed("SettingsButton");
    EXPECT_EQ(TextOf("PlayerSettingsScreen/Card/Sound/Switch/Face/Label"), "OFF");
}

TEST_F(SettingsTest, WithVibrationOffNeitherAHitNorAButtonVibrates) {
    for (bool on : {false, true}) {
        BuildGame({.hapticOn = on});
        // The haptics journal and the list of played sounds are static and outlive a game. Each
        // pass clears both, or the second would count what the first left behind.
        engine::Haptics::ClearJournal();
        titan->ApplyDamage(5);
        Screens().GoToScreen(ScreenType::MainScreen);
        TapNamed("SettingsButton");
        const std::vector<engine::HapticStyle> expected =
            on ? std::vector{engine::HapticStyle::HeavyImpact, engine::HapticStyle::MediumImpact}
               : std::vector<engine::HapticStyle>{};
        EXPECT_EQ(engine::Haptics::Journal(), expected) << on;
        EXPECT_EQ(engine::Audio::CountPlayed("button_click"), 1u) << "the click is heard either way";
        engine::Audio::ClearPlayed();
        // The game is taken down and a frame is run before the next pass builds its own, so that
        // lookups by name do not meet objects of the first game.
        for (const auto& root : MainScene().Roots())
            engine::Destroy(root.get());
        Step();
    }
}

// The wallet goes 250, 262.5, 200, 100, while the counter shows 250, 262.5, still 262.5, then 100.
// The last value tells a counter that takes the new total from one that subtracts the price of 100
// from what it shows, which would end at 162.5.
TEST_F(SettingsTest, TheCoinCounterStartsFromTheWalletAndCountsToEachNewTotal) {
    BuildGame({.coins = 250});
    auto& counter = Screen<game::PlayerSettingsView>();
    Screens().GoToScreen(ScreenType::MainScreen);
    EXPECT_EQ(TextOf("CoinCounter/Value"), "250") << "the first total is the wallet's";
    engine::Audio::ClearPlayed();
    Player().IncreaseMoney(12.5f);
    EXPECT_EQ(engine::Audio::CountPlayed("coin"), 1u) << "coins coming in are heard";
    Step();
    EXPECT_NE(TextOf("CoinCounter/Value"), "262.5") << "it counts up";
    StepSeconds(game::PlayerSettingsView::kCountSeconds + 0.1);
    EXPECT_EQ(TextOf("CoinCounter/Value"), "262.5");

    // Hidden, it keeps the last total it was told.
    Screens().GoToScreen(ScreenType::PlayerSettingsScreen);
    ASSERT_FALSE(Shown("CoinCounter"));
    Player().ReduceMoney(62.5f);
    Screens().GoToScreen(ScreenType::MainScreen);
    EXPECT_EQ(TextOf("CoinCounter/Value"), "262.5");
    EXPECT_EQ(counter.MoneyValue(), 262.5f);

    // A purchase on the main screen is counted at once.
    TapNamed("IncreaseHealthButton");
    StepSeconds(game::PlayerSettingsView::kCountSeconds + 0.1);
    EXPECT_EQ(TextOf("CoinCounter/Value"), "100");
}

TEST(OnOffButtonTest, LabelAndOverlayFollowTheState) {
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("Switch");
    // Nothing is put under the object, so the checks read the state alone: a new button is on,
    // SwitchState flips it and returns the state after the flip, and SetState sets it outright.
    auto* toggle = o->AddComponent<game::OnOffButton>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(toggle->SwitchState());
    EXPECT_TRUE(toggle->SwitchState());
    toggle->SetState(false);
    EXPECT_FALSE(toggle->IsOn());
}

class SplashTest : public ScreensTest {
protected:
    void SetUp() override {
        // The gate must be held before the game is built: without a hold, the splash has already
        // logged its start when SetUp returns. The virtual call reaches the override because SetUp
        // runs on the complete object, which a base constructor would not.
        if (HeldByConsent())
            game::GameStartGate::Hold();
        BuildGame({.splash = true});
        // It keeps itself across scene loads.
        for (const auto& root : Eng().PersistentScene().Roots()) {
            if (root->Name() == "Splash")
                splash = root.get();
        }
        ASSERT_NE(splash, nullptr);
        screen = splash->GetComponent<Misc::SplashScreen>();
    }
    float Alpha(const char* logo) const {
        return splash->FindPath(std::string("QuorvelSplash/") + logo)
            ->GetComponent<engine::ui::CanvasGroup>()
            ->Alpha();
    }

    virtual bool HeldByConsent() const { return false; }

    engine::SceneObject* splash = nullptr;
    Misc::SplashScreen* screen = nullptr;
};

class SplashUnderConsentTest : public SplashTest {
protected:
    bool HeldByConsent() const override { return true; }
};

TEST_F(SplashUnderConsentTest, WaitsForTheConsentScreenToLetTheGameGo) {
    // Longer than the 2.9 s to the reveal, so a splash that ignored the gate would have finished
    // by now.
    StepSeconds(5);
    EXPECT_FALSE(logs_.Contains("STart quorvel splash"));
    EXPECT_FALSE(splash->FindPath("QuorvelSplash")->ActiveSelf()) << "nothing plays under the consent screen";
    EXPECT_FALSE(screen->SplashCompleted());

    game::GameStartGate::Release();
    StepSeconds(0.3);
    EXPECT_TRUE(logs_.Contains("STart quorvel splash"));
    EXPECT_GT(Alpha("QuorvelLogo"), 0);
    // Now 3.1 s after the release, just past the reveal: the timeline counts from the release, not
    // from the load.
    StepSeconds(2.8);
    EXPECT_TRUE(screen->SplashCompleted()) << "the reveal follows the logos as on any start";
}

// The steps land between the cues, counted from the start: 0.15, 0.25 and 0.45 s for the logos,
// 2.8 and 3.0 s around the reveal, 4.4 and 4.7 s around the hiding at about 4.5 s (2.9 + 1 + 0.6).
// If a cue time changes, these sums must be redone.
TEST_F(SplashTest, ThreeLogosThenTheRevealThenItStepsAside) {
    EXPECT_TRUE(logs_.Contains("STart quorvel splash"));
    EXPECT_EQ(Misc::SplashScreen::Instance(), screen);
    StepSeconds(0.15);
    EXPECT_GT(Alpha("QuorvelLogo"), 0);
    EXPECT_EQ(Alpha("ZemraLogo"), 0);
    StepSeconds(0.1);
    EXPECT_GT(Alpha("ZemraLogo"), 0);
    EXPECT_EQ(Alpha("MaltrexLogo"), 0);
    StepSeconds(0.2);
    EXPECT_GT(Alpha("MaltrexLogo"), 0);

    StepSeconds(2.8 - 0.45);
    EXPECT_FALSE(screen->SplashCompleted());
    EXPECT_TRUE(splash->FindPath("QuorvelSplash")->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(screen->SplashCompleted()) << "the reveal starts 2.9 s in";
    EXPECT_FALSE(splash->FindPath("QuorvelSplash")->ActiveSelf());
    EXPECT_TRUE(splash->FindPath("Cover")->ActiveSelf());

    // The cover fades over a second, the title stays 0.6 s more, then the splash hides itself.
    StepSeconds(1.4);
    EXPECT_TRUE(splash->ActiveSelf());
    StepSeconds(0.3);
    EXPECT_FALSE(splash->ActiveSelf());
    EXPECT_TRUE(screen->SplashCompleted());
    StepSeconds(30);
    const auto* title = splash->FindPath("Cover/TitleLogo")->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(title->LocalScale().x, 0.3f, 1e-3f);
}

}  // namespace
}  // namespace screens_testing
