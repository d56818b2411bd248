// Upgrade tracks: prices and values by level, purchases, the saved levels and the critical roll.

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/platform/Files.h"
#include "flow/PlayerController.h"
#include "flow/Saves.h"
#include "titan/upgrades/Registration.h"
#include "titan/upgrades/TitanUpgradesController.h"

using namespace game;
using flow_testing::FlowTest;

namespace {

// The tests share one "Controllers" object that holds the wallet and a registry of three tracks. A
// test that needs another start of the game calls MakeRegistry again: the new registry takes its
// levels from the save as it is then, while the first one keeps its own.
class UpgradesTest : public FlowTest {
protected:
    void SetUp() override {
        // The JSON files name their classes as strings, so the classes are registered before the
        // first file is loaded.
        RegisterUpgradeClasses(engine::ClassRegistry::Global());
        library = std::make_unique<engine::AssetLibrary>("memory");
        // Level n costs 100 + 50 x (n - 1) coins and gives 1000 + 200 x (n - 1) health.
        library->AddFile("data/Health.json", R"({"class": "HealthUpgradeSettings", "fields": {
            "_controllerTypeName": "HealthUpgradeController", "_baseUpgradePrice": 100,
            "_baseUpgradePriceStep": 50, "_baseHealth": 1000, "_healthIncreaseStep": 200}})");
        library->AddFile("data/Damage.json", R"({"class": "DamageUpgradeSettings", "fields": {
            "_controllerTypeName": "DamageUpgradeController", "_baseUpgradePrice": 80,
            "_baseUpgradePriceStep": 40, "_baseDamage": 1, "_damageIncreaseStep": 0.25}})");
        library->AddFile("data/Crit.json", R"({"class": "CritHitUpgradeSettings", "fields": {
            "_controllerTypeName": "CritHitUpgradeController", "_baseUpgradePrice": 120,
            "_baseUpgradePriceStep": 60, "_baseCritHitChance": 0.1, "_critHitIncreaseStep": 0.05}})");
        // The settings class and the controller name disagree here, and only the test of
        // mismatched settings loads this file.
        library->AddFile("data/Mislabelled.json", R"({"class": "DamageUpgradeSettings", "fields": {
            "_controllerTypeName": "HealthUpgradeController"}})");
        controllers = Make("Controllers");
        player = controllers->AddComponent<PlayerController>();
        registry = MakeRegistry({"Health", "Damage", "Crit"});
    }
    void TearDown() override {
        // The registry's handles point at settings loaded from the library, so the base teardown
        // runs while the library still exists.
        FlowTest::TearDown();
        library.reset();
    }
    // The names are those of the files in data/ without folder and extension. The settings list is
    // filled before the component is attached, so the registry has its tracks listed from the
    // start. The object owns the component, and the returned pointer is good as long as that
    // object lives.
    TitanUpgradesController* MakeRegistry(const std::vector<std::string>& settings) {
        auto r = std::make_shared<TitanUpgradesController>();
        for (const auto& name : settings) {
            r->UpgradeSettings().emplace_back(
                engine::Handle<BaseUpgradeSettings>(library->Load<BaseUpgradeSettings>(name).get()));
        }
        controllers->AddComponent(r);
        return r.get();
    }

    std::unique_ptr<engine::AssetLibrary> library;
    engine::SceneObject* controllers = nullptr;
    PlayerController* player = nullptr;
    TitanUpgradesController* registry = nullptr;
};

TEST_F(UpgradesTest, PricesAndValuesAreLinearInTheLevel) {
    auto* health = registry->Get<HealthUpgradeController>();
    auto* damage = registry->Get<DamageUpgradeController>();
    ASSERT_TRUE(health && damage);
    EXPECT_FLOAT_EQ(health->GetPrice(), 100);
    EXPECT_FLOAT_EQ(health->GetHealth(), 1000);
    // An argument asks for a given level, no argument for the current one. Level 4 is three steps
    // above the base: 100 + 3 x 50 = 250 coins and 1000 + 3 x 200 = 1600 health. Damage at level 3
    // is 1 + 2 x 0.25 = 1.5.
    EXPECT_FLOAT_EQ(health->GetPrice(4), 250);
    EXPECT_FLOAT_EQ(health->GetHealth(4), 1600);
    EXPECT_FLOAT_EQ(damage->GetDamage(3), 1.5f);
}

TEST_F(UpgradesTest, PurchasesPayFromTheWalletAndExactCoinsAreEnough) {
    auto* health = registry->Get<HealthUpgradeController>();
    // The price at level 1 is 100, so the comparison with the wallet has to accept equality.
    player->IncreaseMoney(100);
    EXPECT_TRUE(health->TryUpgrade());
    EXPECT_FLOAT_EQ(player->Money(), 0);
    EXPECT_EQ(health->CurrentLevel(), 2);
    EXPECT_FALSE(health->TryUpgrade()) << "150 needed, none left";
    EXPECT_EQ(health->CurrentLevel(), 2);
    // The free upgrade works on an empty wallet and raises one level a call, from 2 to 4.
    health->UpgradeWithoutMoney();
    health->UpgradeWithoutMoney();
    EXPECT_EQ(health->CurrentLevel(), 4);
    EXPECT_FLOAT_EQ(health->GetPrice(), 250) << "base + 3 steps after three upgrades";
}

TEST_F(UpgradesTest, LevelsAreSavedAndATrackMissingFromTheSaveStartsAtOne) {
    registry->Get<DamageUpgradeController>()->UpgradeWithoutMoney();
    Step();  // saved at the end of the frame of the change
    // This list replaces the save of the Step above, where damage stood at 2, so the 3 read below
    // can come only from here. Health and crit have no entry in it and still get their tracks.
    SavedUpgrades older;
    older.Controllers.push_back({"DamageUpgradeController", "", 3});
    Saves::Save(TitanUpgradesController::UPGRADE_CONTROLLERS_STORAGE_NAME, older);

    auto* fresh = MakeRegistry({"Health", "Damage", "Crit"});
    EXPECT_EQ(fresh->Get<DamageUpgradeController>()->CurrentLevel(), 3);
    EXPECT_EQ(fresh->Get<HealthUpgradeController>()->CurrentLevel(), 1);
    EXPECT_EQ(fresh->ControllerCount(), 3u);
}

TEST_F(UpgradesTest, ResetStartsEveryTrackAnewAndRemovesTheSave) {
    registry->Get<HealthUpgradeController>()->UpgradeWithoutMoney();
    // Saved explicitly so that there is a file to remove; without it the Exists check could pass
    // on a reset that deletes nothing.
    registry->SaveUpgrades();
    registry->ResetControllers();
    EXPECT_FALSE(Saves::Exists(TitanUpgradesController::UPGRADE_CONTROLLERS_STORAGE_NAME));
    // The track is looked up again, because the one fetched before the reset belonged to the list
    // that was emptied.
    EXPECT_EQ(registry->Get<HealthUpgradeController>()->CurrentLevel(), 1) << "an empty list is rebuilt";
}

// Two separate faults meet in one registry: a saved entry whose class is not registered, and
// settings of the wrong type for the controller they name. Both are logged and skipped, and asking
// for the dropped track gives null, not a track with foreign settings.
TEST_F(UpgradesTest, MismatchedSettingsAndUnknownSavedClassesAreDroppedWithAnError) {
    SavedUpgrades saved;
    saved.Controllers.push_back({"TurboUpgradeController", "", 5});
    Saves::Save(TitanUpgradesController::UPGRADE_CONTROLLERS_STORAGE_NAME, saved);
    auto* odd = MakeRegistry({"Mislabelled"});
    EXPECT_EQ(odd->Get<HealthUpgradeController>(), nullptr);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "unknown class 'TurboUpgradeController'"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "are not settings of HealthUpgradeController"));
}

// A roll is critical from 1 up to the chance in percent, both included. With 0.1 that is 1 to 10,
// ten of the hundred rolls from 0 to 99.
TEST_F(UpgradesTest, CritRollThresholds) {
    auto* crit = registry->Get<CritHitUpgradeController>();
    struct Case {
        int roll;
        bool crit;
    } cases[] = {{0, false}, {1, true}, {10, true}, {11, false}, {99, false}};
    for (const Case& c : cases)
        EXPECT_EQ(crit->IsCritRoll(c.roll), c.crit) << "chance 0.1, roll " << c.roll;

    // Level 19 makes 0.1 + 18 * 0.05 = 1.0: every roll but 0 is critical.
    crit->SetCurrentLevel(19);
    int crits = 0;
    for (int roll = 0; roll < 100; ++roll)
        crits += crit->IsCritRoll(roll);
    EXPECT_EQ(crits, 99);
}

TEST_F(UpgradesTest, TheShippedCritStepIsTwoWholePercentAtEveryLevel) {
    // The game's data: 5 % and 2 % a level. 0.05 + 5 x 0.02 is 0.14999... in floats.
    library->AddFile("data/ShippedCrit.json", R"({"class": "CritHitUpgradeSettings", "fields": {
        "_controllerTypeName": "CritHitUpgradeController", "_baseCritHitChance": 0.05,
        "_critHitIncreaseStep": 0.02}})");
    auto* crit = MakeRegistry({"ShippedCrit"})->Get<CritHitUpgradeController>();
    // At level 6 cutting 14.999 down would give 14 %, so the percentage must be rounded to reach
    // 15. Level 48 gives 5 + 2 x 47 = 99, the last level of this track below 100 %.
    for (int level = 1; level <= 48; ++level) {
        crit->SetCurrentLevel(level);
        EXPECT_EQ(crit->CritPercent(), 5 + 2 * (level - 1)) << "level " << level;
        // The two rolls pin both sides of the threshold: the percentage itself still hits, one
        // more misses.
        EXPECT_TRUE(crit->IsCritRoll(crit->CritPercent()));
        EXPECT_FALSE(crit->IsCritRoll(crit->CritPercent() + 1));
    }
}

// A saved level past the last one falls back to 1 and is not clamped to the last, while the last
// level itself is valid and is kept.
TEST_F(UpgradesTest, SavedLevelsOutOfRangeStartAtOneAndATrackStopsAtItsLast) {
    SavedUpgrades saved;
    saved.Controllers.push_back({"HealthUpgradeController", "", 100000});
    // The largest 32-bit int: adding one to it for a next level would overflow.
    saved.Controllers.push_back({"DamageUpgradeController", "", 2147483647});
    saved.Controllers.push_back({"CritHitUpgradeController", "", IUpgradeController::kMaxLevel});
    Saves::Save(TitanUpgradesController::UPGRADE_CONTROLLERS_STORAGE_NAME, saved);
    auto* loaded = MakeRegistry({"Health", "Damage", "Crit"});
    EXPECT_EQ(loaded->Get<HealthUpgradeController>()->CurrentLevel(), 1);
    EXPECT_EQ(loaded->Get<HealthUpgradeController>()->GetHealth(), 1000.f);
    EXPECT_EQ(loaded->Get<DamageUpgradeController>()->CurrentLevel(), 1);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "saved level 100000 of 'HealthUpgradeController'"));
    auto* crit = loaded->Get<CritHitUpgradeController>();
    EXPECT_EQ(crit->CurrentLevel(), IUpgradeController::kMaxLevel);
    // Enough money to rule out the price as the reason. Level 100000 was refused above, so the
    // last level is lower and its price is under 120 + 60 x 99999, about 6 million coins.
    player->IncreaseMoney(1e8f);
    EXPECT_FALSE(crit->TryUpgrade());
    crit->UpgradeWithoutMoney();
    EXPECT_EQ(crit->CurrentLevel(), IUpgradeController::kMaxLevel);
    // A refused purchase takes no coins.
    EXPECT_EQ(player->Money(), 1e8f);
}

}  // namespace
