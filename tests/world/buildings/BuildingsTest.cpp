// Buildings: hit points by location, the hit cooldown, mountains, the destroyed count, the damage
// animations and their keys, tower places and the ladder.

#include <gtest/gtest.h>

#include "HumansFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fx/Audio.h"
#include "humans/HumanAttacking.h"
#include "support/Collisions.h"
#include "world/buildings/ArmoryBuilding.h"
#include "world/buildings/BuildingDestroyingBehaviours.h"
#include "world/buildings/BuildingKinds.h"
#include "world/buildings/TowerBuilding.h"

namespace {

using namespace engine;
using namespace game;
using humans_testing::HumansTest;

CollisionInfo Hit(float damage) {
    return testing_support::Collision(damage);
}

TEST_F(HumansTest, BuildingHitPointsGrowByTheirStepPerLocation) {
    BuildLevel();
    // No level controller: the first location, base hit points.
    EXPECT_FLOAT_EQ(buildings->GetBuildingHealth(BuildingType::Tower, 100), 100);
    EXPECT_FLOAT_EQ(Get<TowerBuilding>("Tower")->RemainHp(), 100);
    EXPECT_EQ(Get<TowerBuilding>("Tower")->Health(), 100);
}

// The tent goes from 30 to 25, ignores the hit at 0.5 s and drops to 20 at 1.1 s. The third hit
// comes only 0.6 s after the ignored one.
TEST_F(HumansTest, TwoHitsHalfASecondApartDealDamageOnce) {
    BuildLevel();
    auto* tent = Get<TentBuilding>("Tent");
    tent->ApplyCollision(Hit(5));
    StepSeconds(0.5);
    tent->ApplyCollision(Hit(5));
    EXPECT_FLOAT_EQ(tent->RemainHp(), 25);
    StepSeconds(0.6);
    tent->ApplyCollision(Hit(5));
    EXPECT_FLOAT_EQ(tent->RemainHp(), 20);
}

TEST_F(HumansTest, MountainsTakeNoDamageAndNeverCountAsDestroyed) {
    BuildLevel();
    auto* mountain = Get<MountainBuilding>("Mountain");
    mountain->ApplyCollision(Hit(100000));
    // The mountain keeps its full 50 points even against a hit of 100000.
    EXPECT_FLOAT_EQ(mountain->RemainHp(), 50);
    EXPECT_EQ(buildings->GetBuildingsDestroyedCount(), 0);
}

TEST_F(HumansTest, DestroyedCountIgnoresARepeatedFatalHitBeforeRemoval) {
    BuildLevel();
    EXPECT_EQ(buildings->StartBuildingsCount(), 4);
    auto* tent = Get<TentBuilding>("Tent");
    auto* armory = Get<ArmoryBuilding>("Armory");
    tent->ApplyCollision(Hit(1000));
    armory->ApplyCollision(Hit(1000));
    EXPECT_EQ(buildings->GetBuildingsDestroyedCount(), 2);
    // About 0.97 s after the fatal hit: late enough for the cooldown to have run out, and just
    // before the removal at 1 s. Only in this gap can a ruin be hit again, so the assertion on the
    // object guards the timing.
    StepSeconds(0.99 - 1.0 / 60);
    ASSERT_TRUE(tent->Object());
    tent->ApplyCollision(Hit(1000));  // cooldown over, not yet removed
    EXPECT_EQ(buildings->GetBuildingsDestroyedCount(), 2);
    EXPECT_EQ(engine::Audio::CountPlayed("building_collapse"), 2u);  // a ruin does not collapse again
    StepSeconds(0.2);
    EXPECT_EQ(Find("Tent"), nullptr);
    EXPECT_TRUE(buildings->GetAvailableHumanSpawnPoints().size() == 1u) << "the mountain's entry is left";
}

// The tower's damage animation: a stage's collapse plays only when the tower passes stages one by one.
TEST_F(HumansTest, TowerDamageSharesGiveTheirAnimationKeys) {
    // Reading the cases: 70 enters the first stage and 45 the second, each with its own HitType.
    // From 80 straight to 40 a stage is skipped, so HitType stays 0, IdleType jumps to 2 and
    // DestroyStep stays 0. From 70 to 60 the stage does not change: HitType returns to 0, IdleType
    // becomes 1 and DestroyStep keeps its 1.
    struct Case {
        std::vector<float> hitsTo;  // remaining hit points after each hit, out of 100
        int hitType;
        int idleType;
        int destroyStep;
    } cases[] = {
        {{90}, 0, 0, 0},     {{70}, 1, 0, 1},     {{70, 45}, 2, 0, 2},
        {{80, 40}, 0, 2, 0}, {{70, 60}, 0, 1, 1}, {{40}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last share " << c.hitsTo.back());
        // Each case needs a new tower, because DestroyStep and the hit points carry over from one
        // hit to the next.
        SceneObject* o = Make("Tower");
        auto* animator = o->AddComponent<anim::Animator>();
        ASSERT_TRUE(animator->SetController("Building"));
        auto* tower = o->AddComponent<TowerBuilding>();
        tower->SetBaseHp(100);
        auto* destroying = o->AddComponent<TowerBuildingDestroyingBehaviour>();
        Step();
        float hp = 100;
        for (float to : c.hitsTo) {
            // Damage is applied directly, not through a collision, since several hits fall in one
            // frame and the cooldown would swallow the later ones. For the case 70, 45 the amounts
            // are 30 and then 25.
            tower->ApplyDamage(hp - to);
            hp = to;
        }
        EXPECT_EQ(animator->GetInteger("HitType"), c.hitType);
        EXPECT_EQ(animator->GetInteger("IdleType"), c.idleType);
        EXPECT_EQ(destroying->DestroyStep(), c.destroyStep);
        Destroy(o);
        Step();
    }
}

TEST_F(HumansTest, TentAndArmoryPlayHitUntilTheirLastHitPointThenDestroy) {
    BuildLevel();
    SceneObject* o = Make("AnimatedTent");
    auto* animator = o->AddComponent<anim::Animator>();
    ASSERT_TRUE(animator->SetController("Building"));
    auto* tent = o->AddComponent<TentBuilding>();
    tent->SetBaseHp(30);
    o->AddComponent<TentBuildingDestroyingBehaviour>();
    Step();
    // Leaves 20 of 30 points, so this is a plain hit. The 25 that follows is more than what
    // remains and has to count as fatal.
    tent->ApplyDamage(10);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    EXPECT_EQ(engine::Audio::PlayedClips(), (std::vector<std::string>{"building_hit"}));
    tent->ApplyDamage(25);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Destroy");
    // The whole list is compared, so the fatal hit may add the collapse sound but not a second hit
    // sound.
    EXPECT_EQ(engine::Audio::PlayedClips(), (std::vector<std::string>{"building_hit", "building_collapse"}));
    Handle<SceneObject> removed(o);
    StepSeconds(1.05);
    EXPECT_FALSE(removed) << "removed 1 s after its last hit point";
}

TEST_F(HumansTest, AnArcherClimbsAFreePlaceAndFreesItWhenKnockedOffOrTaken) {
    BuildLevel();
    auto* tower = Get<TowerBuilding>("Tower");
    auto* first = static_cast<HumanBow*>(MakeHuman(HumanType::HumanBow, {-10, 0, -2}));
    auto* second = static_cast<HumanBow*>(MakeHuman(HumanType::HumanBow, {-10, 0, -2}));
    Step(2);
    SceneObject* place = tower->GetEmptyTransform();
    ASSERT_NE(place, nullptr);
    first->SetIsAttacking(true);  // ordered to attack
    EXPECT_TRUE(tower->TryAddHuman({Handle<InteractableObjectDamageble>(first), Handle<SceneObject>(place)}));
    EXPECT_FALSE(
        tower->TryAddHuman({Handle<InteractableObjectDamageble>(second), Handle<SceneObject>(place)}))
        << "one climber at a time";
    // The place is taken from the moment the climb begins, not from the arrival; otherwise two
    // archers could be sent to it. With its place reserved, the tower is no longer offered as
    // available either.
    EXPECT_EQ(tower->GetEmptyTransform(), nullptr);
    EXPECT_EQ(buildings->GetAvailableTower(), nullptr);
    // Enough time for the climb to end. The archer then stands at the height of the place and, as
    // it was ordered to attack, shoots.
    StepSeconds(2.7);
    EXPECT_NEAR(first->Object()->Position().y, place->Position().y, 1e-4);
    EXPECT_TRUE(first->IsShooting());

    // A hit with zero damage is enough to knock the archer off, so freeing the place depends on
    // the contact and not on lost hit points.
    first->ApplyCollision(Hit(0));
    EXPECT_EQ(tower->GetEmptyTransform(), place) << "knocked off";

    StepSeconds(0.1);
    EXPECT_TRUE(
        tower->TryAddHuman({Handle<InteractableObjectDamageble>(second), Handle<SceneObject>(place)}));
    StepSeconds(2.7);
    // The second way to free a place: the Titan takes the archer, with no collision involved.
    second->OnTakenHandler();
    EXPECT_EQ(tower->GetEmptyTransform(), place) << "taken";
}

TEST_F(HumansTest, AFallingTowerKnocksOffItsArchersWithNoDamageAndStopsTheClimb) {
    BuildLevel();
    auto* tower = Get<TowerBuilding>("Tower");
    auto* climber = static_cast<HumanBow*>(MakeHuman(HumanType::HumanBow, {-10, 0, -2}));
    Step(2);
    ASSERT_TRUE(tower->TryAddHuman(
        {Handle<InteractableObjectDamageble>(climber), Handle<SceneObject>(tower->GetEmptyTransform())}));
    // Set by hand, so that the check after the fall proves that the tower switches a hidden
    // climber back on.
    climber->Object()->SetActive(false);  // climbing
    StepSeconds(1);
    tower->ApplyCollision(Hit(1000));
    EXPECT_TRUE(climber->Object()->ActiveSelf());
    EXPECT_TRUE(climber->IsDamaged());
    // The archer counts as damaged but still has its 10 points: the fall knocks it off without
    // hurting it.
    EXPECT_FLOAT_EQ(climber->RemainHp(), 10);
    EXPECT_FALSE(tower->IsLadderBusy());
    // Together with the second before the fall this makes 3 s, longer than the 2.7 s allowed for a
    // climb above. A climb that was still running would have put the archer in place by now.
    StepSeconds(2);
    EXPECT_FALSE(climber->IsShooting()) << "not put back on the fallen tower";
}

}  // namespace
