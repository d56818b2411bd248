// The Titan's health and its damage roll.

#include <gtest/gtest.h>

#include "TitanFixture.h"
#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"
#include "engine/fx/Audio.h"
#include "flow/GameController.h"
#include "titan/upgrades/UpgradeControllers.h"
#include "vocabulary/FlowEvents.h"

namespace {

using namespace engine;
using namespace game;
using titan_testing::TitanTest;

// The base damage of the upgrade is a factor, not points: with 2, an action of 15 deals 30.
const char* kDamage2 =
    R"({"class": "DamageUpgradeSettings", "fields": {"_controllerTypeName": "DamageUpgradeController",
                          "_baseDamage": 2}})";
// A chance of 1 means 100 percent, which still leaves a roll of 0 without a crit.
const char* kCritAlways =
    R"({"class": "CritHitUpgradeSettings", "fields": {"_controllerTypeName": "CritHitUpgradeController",
                             "_baseCritHitChance": 1}})";
const char* kHealth500 =
    R"({"class": "HealthUpgradeSettings", "fields": {"_controllerTypeName": "HealthUpgradeController",
                            "_baseHealth": 500}})";

// With no damage upgrade the roll comes back empty: even BaseDamage is 0, not the 15 passed in.
TEST_F(TitanTest, WithoutUpgradesTheTitanHasItsOwnHealthAndRollsNoDamage) {
    BuildTitan();
    EXPECT_FLOAT_EQ(titan->Health(), 100);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 100);  // never starts a level at 0
    const DamageInfo roll = titan->GetTitanActionDamage(15);
    EXPECT_FALSE(roll.IsCritHit);
    EXPECT_FLOAT_EQ(roll.Damage, 0);
    EXPECT_FLOAT_EQ(roll.BaseDamage, 0);
}

TEST_F(TitanTest, TheDamageUpgradeMultipliesAndACritMultipliesAgain) {
    BuildTitan();
    AddUpgrades({kDamage2});
    // Repeated because the crit is random; a single roll could miss a rare crit. BaseDamage keeps
    // the value before the factor, 15, while Damage is 15 * 2.
    for (int i = 0; i < 50; ++i) {
        const DamageInfo roll = titan->GetTitanActionDamage(15);
        EXPECT_FALSE(roll.IsCritHit);  // no crit track: never critical
        EXPECT_FLOAT_EQ(roll.Damage, 30);
        EXPECT_FLOAT_EQ(roll.BaseDamage, 15);
    }
}

// The crit doubles what the upgrade has already doubled: 15 * 2 * 2 = 60, against 30 for a plain
// hit.
TEST_F(TitanTest, ACertainCritChanceCritsOnEveryRollButZero) {
    BuildTitan();
    AddUpgrades({kDamage2, kCritAlways});
    int crits = 0;
    // Enough rolls that at least one 0 is all but certain: the chance of none is 0.99 to the power
    // 2000, about two in a billion.
    const int rolls = 2000;
    for (int i = 0; i < rolls; ++i) {
        const DamageInfo roll = titan->GetTitanActionDamage(15);
        crits += roll.IsCritHit;
        EXPECT_FLOAT_EQ(roll.Damage, roll.IsCritHit ? 60 : 30);
    }
    // A roll of 0 never crits: 99 in 100 on average.
    EXPECT_LT(crits, rolls);
    // About 1980 crits are expected; the bound of 1900 leaves wide room for chance.
    EXPECT_GT(crits, rolls * 95 / 100);
}

// A roll is a crit when it lies from 1 to the chance times 100, both ends included. A chance of
// 0.1 gives 10, so 10 crits and 11 does not; 0 never crits, whatever the chance. The roll is
// passed in, so nothing here is random.
TEST_F(TitanTest, TheCritThresholdIsTheChanceInWholePercent) {
    struct Case {
        float chance;
        int roll;
        bool crit;
    };
    const Case cases[] = {{0.1f, 0, false},  {0.1f, 1, true},  {0.1f, 10, true},
                          {0.1f, 11, false}, {0.0f, 1, false}, {1.0f, 99, true},
                          {1.0f, 0, false},  {0.05f, 5, true}, {0.05f, 6, false}};
    for (const Case& c : cases) {
        CritHitUpgradeController controller;
        auto settings = std::make_shared<CritHitUpgradeSettings>();
        DataErrors errors;
        // The chance goes in through the same field reader that data files use, as text with six
        // decimals, for example 0.050000.
        const std::string json = "{\"_baseCritHitChance\": " + std::to_string(c.chance) + "}";
        ASSERT_TRUE(ReadFieldsJson(
            json, [&](FieldVisitor& v) { settings->Fields(v); }, errors));
        controller.Init(settings);
        EXPECT_EQ(controller.IsCritRoll(c.roll), c.crit) << c.chance << " " << c.roll;
    }
}

TEST_F(TitanTest, TheHealthUpgradeSetsFullHealthWhenEnabled) {
    BuildTitan();
    AddUpgrades({kHealth500});
    // BuildTitan has already set the health without the upgrade, so it is set up again once the
    // upgrade is in place.
    titan->InitTitanHealth();
    EXPECT_FLOAT_EQ(titan->Health(), 500);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 500);
}

// One step is 10. From 95 the sum would be 105 and is held at 100; from 50 it gives 60. The event
// is raised both times, even when the cap swallows part of the step.
TEST_F(TitanTest, EatingIsCappedAtFullHealth) {
    BuildTitan();
    int raised = 0;
    ScopedConnection counting = TitanController::OnHealthIncreased.Subscribe([&] { ++raised; });
    titan->SetHealthValues(100, 95);
    titan->IncreaseTitanHealth();
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 100);
    titan->SetHealthValues(100, 50);
    titan->IncreaseTitanHealth();
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 60);
    EXPECT_EQ(raised, 2);
}

// The hits run 100 - 40 = 60, then 60 - 60 = 0, which is death. The third hit finds a dead Titan
// and must change nothing: no damage event, no sound, no second death.
TEST_F(TitanTest, DamageOfExactlyTheRemainingHealthKillsAndLaterHitsDoNothing) {
    // The level controller has to be there for the death to end the level and bring up the defeat
    // screen.
    auto* level = Make("Level")->AddComponent<GameController>();
    BuildTitan();
    int deaths = 0, damaged = 0, flowDeaths = 0;
    ScopedConnection onDeath = TitanController::OnDeath.Subscribe([&] { ++deaths; });
    ScopedConnection onFlow = FlowEvents::OnTitanDeath.Subscribe([&] { ++flowDeaths; });
    ScopedConnection onDamage = TitanController::OnDamageApplied.Subscribe([&] { ++damaged; });
    titan->ApplyDamage(40);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 60);
    EXPECT_EQ(deaths, 0);
    titan->ApplyDamage(60);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(flowDeaths, 1);  // one event under two names
    EXPECT_TRUE(level->LevelEnded());
    EXPECT_EQ(services.Count("interstitial fail_level"), 1u);
    EXPECT_EQ(services.Count("screen LevelDefeatScreen"), 1u);
    titan->ApplyDamage(10);
    // Three calls but two events, so the hit after death was dropped before it was announced.
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(engine::Audio::CountPlayed("titan_hurt"), 2u);
}

// Once the level has ended, a hit is dropped as a whole: health stays full and the hurt sound is
// not played either.
TEST_F(TitanTest, AnEndedLevelIgnoresDamage) {
    auto* level = Make("Level")->AddComponent<GameController>();
    BuildTitan();
    level->SetLevelEnded(true);
    titan->ApplyDamage(30);
    EXPECT_FLOAT_EQ(titan->CurrentHealth(), 100);
    EXPECT_EQ(engine::Audio::CountPlayed("titan_hurt"), 0u);
}

}  // namespace
