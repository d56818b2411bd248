// The main screen: its level label and road, its start and settings buttons, and the upgrade shop's rules
// for what can be bought and what is offered for a rewarded video.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "screens/GUIManager.h"
#include "screens/LevelRoad.h"
#include "screens/UpgradeButtonsController.h"
#include "titan/upgrades/UpgradeControllers.h"
#include "vocabulary/FlowEvents.h"

namespace screens_testing {
namespace {

using game::ScreenType;
using Upgrade = game::UpgradeButtonsController::Upgrade;

// The same index picks an upgrade here, its row name in kRows and its entry in the usable and
// offered arrays of ShopCase, so all of them must keep this order.
constexpr Upgrade kUpgrades[] = {Upgrade::Health, Upgrade::Damage, Upgrade::CritHitChance};
const char* kRows[] = {"Health", "Damage", "CritHitChance"};

// The helpers below read through `shop`, which stays null until Open has run, so each test has to
// call Open before it asks about an upgrade.
class MainScreenTest : public ScreensTest {
protected:
    // The order matters: the scene must exist before the win is raised so that its controllers can
    // hear it, and the win must come before the main screen is shown so that the shop works out
    // its offers with the win already counted.
    void Open(const Game& setup, bool wonALevel = false) {
        BuildGame(setup);
        if (wonALevel)
            game::GameController::OnLevelCompleted.Raise();
        Screens().GoToScreen(ScreenType::MainScreen);
        shop = &Screen<game::UpgradeButtonsController>();
    }
    // Usable doesn't mean affordable: with no coins after a win the button can still be pressed,
    // because the row then has an offer.
    bool Usable(Upgrade u) const { return shop->BuyButton(u)->Interactable(); }
    // ActiveSelf reads the image's own flag, whatever its parents are, so the answer depends on
    // the shop's decision for this row and not on which screen is up.
    bool Greyed(Upgrade u) const { return shop->DisabledImage(u)->Object()->ActiveSelf(); }
    bool Offered(Upgrade u) const { return shop->RewardButton(u)->Object()->ActiveSelf(); }
    float Coins() const { return game::PlayerController::Instance()->Money(); }

    game::UpgradeButtonsController* shop = nullptr;
};

TEST_F(MainScreenTest, ShowsTheLevelAndTheRoadOfItsLocation) {
    Open({.startLevel = 3});
    EXPECT_EQ(TextOf("MainScreen/Level"), "LEVEL 3");
    game::LevelRoad& road = Screen<game::LevelRoad>();
    // At level 3 the two levels before it are done, so indexes 0 and 1 are completed and index 2
    // is the current one. The failure message prints i + 1 because levels count from 1.
    const bool completed[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(road.Items()[i]->IsCompleted(), completed[i]) << i + 1;
        EXPECT_EQ(road.Items()[i]->IsCurrent(), i == 2) << i + 1;
    }
    EXPECT_EQ(road.CurrentLocation()->Sprite(), "Forest");
    EXPECT_EQ(road.NextLocation()->Sprite(), "Sand");
    Step();  // the picture follows its sprite
    EXPECT_TRUE(Shown("Forest"));
}

TEST_F(MainScreenTest, InASandLocationThePicturesSwap) {
    // Each location has five levels, so 7 = 5 + 2: item 0 of the new road is completed and item 1
    // is current.
    Open({.startLevel = 7});  // level 2 of location 2
    game::LevelRoad& road = Screen<game::LevelRoad>();
    EXPECT_EQ(road.CurrentLocation()->Sprite(), "Sand");
    EXPECT_EQ(road.NextLocation()->Sprite(), "Forest");
    EXPECT_TRUE(road.Items()[0]->IsCompleted());
    EXPECT_TRUE(road.Items()[1]->IsCurrent());
}

TEST_F(MainScreenTest, StartShowsTheGameScreenAndReportsTheLevel) {
    Open({.coins = 30, .startLevel = 2});
    TapNamed("StartButton");
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::GameScreen);
    const auto& event = analytics.Last("game_start_level");
    ASSERT_EQ(event.params.size(), 3u);
    // std::get throws when the value holds another type, so these lines check the type of each
    // parameter as well as its value. Level 2 lies in the first location, which is why both
    // numbers are 2.
    EXPECT_EQ(std::get<int32_t>(*Param(event, "level_number")), 2);
    EXPECT_EQ(std::get<int32_t>(*Param(event, "sublevel_id")), 2);
    EXPECT_EQ(std::get<float>(*Param(event, "coins")), 30.0f);
}

TEST_F(MainScreenTest, SettingsOpensTheSettingsScreen) {
    Open({});
    TapNamed("SettingsButton");
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::PlayerSettingsScreen);
    // The name is looked up among shown objects first, so this finds the close button of the
    // settings screen that is open now.
    TapNamed("CloseButton");
    EXPECT_EQ(Screens().CurrentScreen(), ScreenType::MainScreen);
}

// Prices are 100 (health), 100 (damage) and 150 (critical hits) at level 1.
struct ShopCase {
    // Also becomes the test's name once spaces and commas are taken out, so two cases must not end
    // up with the same text.
    const char* what;
    float coins;
    bool won;
    bool usable[3];
    bool offered[3];
};

// ScreensTest already brings the gtest base class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ShopAvailabilityTest : public MainScreenTest, public ::testing::WithParamInterface<ShopCase> {};

// The grey image must be the exact opposite of a usable button, while an offer is checked on its
// own, since a row can be usable with or without one.
TEST_P(ShopAvailabilityTest, BuyGreyOrOffer) {
    const ShopCase& c = GetParam();
    Open({.coins = c.coins}, c.won);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kRows[i]);
        EXPECT_EQ(Usable(kUpgrades[i]), c.usable[i]);
        EXPECT_EQ(Greyed(kUpgrades[i]), !c.usable[i]);
        EXPECT_EQ(Offered(kUpgrades[i]), c.offered[i]);
    }
}

// A row is usable when its price can be paid or when it has an offer, and it has an offer only
// after a win and only if the coins fall short. With 120 coins after a win the two rows at 100 are
// simply affordable, while the one at 150 is usable through its offer. The cases with 100 and 99
// coins pin the comparison: having exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopAvailabilityTest,
    ::testing::Values(
        ShopCase{"no coins, no win", 0, false, {false, false, false}, {false, false, false}},
        ShopCase{"no coins after a win", 0, true, {true, true, true}, {true, true, true}},
        ShopCase{"between the prices after a win", 120, true, {true, true, true}, {false, false, true}},
        ShopCase{"exactly the price", 100, false, {true, true, false}, {false, false, false}},
        ShopCase{"just below the price", 99, false, {false, false, false}, {false, false, false}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // gtest accepts only letters, digits and underscores in a parameter name: "no coins, no
        // win" becomes "nocoinsnowin".
        std::erase_if(name, [](char ch) { return ch == ' ' || ch == ','; });
        return name;
    });

TEST_F(MainScreenTest, APurchasePaysThePriceAndReportsIt) {
    Open({.coins = 250});
    TapNamed("IncreaseHealthButton");
    // 250 coins less the price of 100. The next level then costs 150, which the label must show at
    // once.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(shop->Controller(Upgrade::Health)->CurrentLevel(), 2);
    EXPECT_EQ(TextOf("MainScreen/Shop/HealthRow/IncreaseHealthButton/Face/Price"), "150");
    EXPECT_EQ(TextOf("MainScreen/Shop/HealthRow/IncreaseHealthButton/Face/LevelLine/Level"), "2");
    const auto& event = analytics.Last("game_upgrade_item");
    EXPECT_EQ(std::get<std::string>(*Param(event, "item_name")), "lifes");
    // The event carries the level the upgrade had before the purchase, 1, although the controller
    // already stands at 2. The coins it reports are those left after paying.
    EXPECT_EQ(std::get<int32_t>(*Param(event, "upgrade_level")), 1);
    EXPECT_EQ(std::get<bool>(*Param(event, "is_rewarded")), false);
    EXPECT_EQ(std::get<float>(*Param(event, "coins_minus")), 100.0f);
    EXPECT_EQ(std::get<float>(*Param(event, "coins")), 150.0f);
    // Checked before indexing, so that a shorter list stops the test here instead of being read
    // past its end.
    ASSERT_EQ(event.params.size(), 7u);
    EXPECT_EQ(event.params[0].key, "item_name");
    EXPECT_EQ(event.params[6].key, "coins");
}

// 40 coins are below the price of 100, so the button is usable only through the offer. Pressing it
// buys nothing and sends no event, yet it takes the offers away from all three rows.
TEST_F(MainScreenTest, AFailedPressChangesNothingButEndsTheOffers) {
    Open({.coins = 40}, true);
    // Without these two preconditions the checks at the end could pass in a game that had never
    // made an offer.
    ASSERT_TRUE(Offered(Upgrade::Health));
    ASSERT_TRUE(Usable(Upgrade::Health));
    TapNamed("IncreaseHealthButton");
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(shop->Controller(Upgrade::Health)->CurrentLevel(), 1);
    EXPECT_EQ(analytics.Count("game_upgrade_item"), 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Offered(kUpgrades[i])) << kRows[i];
}

TEST_F(MainScreenTest, ARewardedUpgradeIsFreeAndEndsTheOffersUntilTheNextWin) {
    Open({.coins = 40}, true);
    TapNamed("RewardIncreaseCritHitChanceButton");
    ASSERT_EQ(ads.rewarded.size(), 1u);
    EXPECT_EQ(ads.rewarded[0].placement, "crit_upgrade");
    EXPECT_EQ(shop->Controller(Upgrade::CritHitChance)->CurrentLevel(), 1) << "nothing before the reward";
    ads.Grant(0);
    EXPECT_EQ(shop->Controller(Upgrade::CritHitChance)->CurrentLevel(), 2);
    EXPECT_EQ(Coins(), 40);
    const auto& event = analytics.Last("game_upgrade_item");
    EXPECT_EQ(std::get<std::string>(*Param(event, "item_name")), "crit");
    EXPECT_EQ(std::get<bool>(*Param(event, "is_rewarded")), true);
    // A rewarded upgrade sends its zero cost as an integer, while a paid one sends a float, so the
    // type asked for here differs from the purchase test.
    EXPECT_EQ(std::get<int32_t>(*Param(event, "coins_minus")), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Offered(kUpgrades[i])) << kRows[i];

    // To the settings and back: the offers stay gone.
    TapNamed("SettingsButton");
    TapNamed("CloseButton");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Offered(kUpgrades[i])) << kRows[i];
    // The next win brings them back.
    Screens().GoToScreen(ScreenType::GameScreen);
    // Raised on the game screen, so the return to the main screen is what has to bring the offer
    // back.
    game::GameController::OnLevelCompleted.Raise();
    Screens().GoToScreen(ScreenType::MainScreen);
    EXPECT_TRUE(Offered(Upgrade::Health));
}

TEST_F(MainScreenTest, AFailedLevelOrARestartOffersNothing) {
    Open({.coins = 40});
    // The unary plus turns both lambdas into plain function pointers. Without it they would have
    // two different types and the braced list could not be deduced.
    for (auto end : {+[] { game::GameController::OnLevelFailed.Raise(); },
                     +[] {
                         game::FlowEvents::OnLevelRestart.Raise();
                     }}) {
        Screens().GoToScreen(ScreenType::GameScreen);
        // Each round first earns an offer with a win and then raises the other event, so the empty
        // shop shows that this event cancels the win. Without the win the check would pass for
        // nothing.
        game::GameController::OnLevelCompleted.Raise();
        end();
        Screens().GoToScreen(ScreenType::MainScreen);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(Offered(kUpgrades[i])) << kRows[i];
    }
}

}  // namespace
}  // namespace screens_testing
