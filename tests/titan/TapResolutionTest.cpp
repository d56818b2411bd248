// Taps: what each one turns into, and when the Titan ignores them.

#include <gtest/gtest.h>

#include "TestObjects.h"
#include "TitanFixture.h"
#include "engine/core/ProjectSettings.h"
#include "titan/TitanHands.h"
#include "world/SandboxObjects.h"

namespace {

using namespace engine;
using namespace game;
using titan_testing::TitanTest;

// TakenObject is set by the tap itself, long before the crate gets to the hand; the crate is
// attached only during the 1.1 s that follow.
TEST_F(TitanTest, ATapOnACrateTakesItIntoTheHand) {
    BuildTitan();
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    Step();
    TapAt(crate->Position());
    EXPECT_TRUE(titan->IsBusy());
    EXPECT_EQ(titan->TakenObject(), crate->GetComponent<InteractableObject>());
    StepSeconds(1.1);
    EXPECT_FALSE(titan->IsBusy());
    // The grip is looked up by the object's class name, so each kind of object can have its own
    // place in the hand.
    SceneObject* grip = titan->GetTitanHands()->GetTakeObjectTransformByType("SandboxCrate");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(crate->Parent(), grip);
    EXPECT_EQ(crate->LocalPosition(), Vec3(0));
    EXPECT_EQ(crate->Layer(), LayerMask::NameToLayer("Interactable"));
    // The hands are back at rest, the rig too once the camera has returned.
    EXPECT_EQ(titan->GetTitanHands()->Object()->LocalPosition(), Vec3(0));
    // The camera needs longer than the take: the Titan is free at 1.1 s, while the body's offset
    // is checked at 2.1 s.
    StepSeconds(1.0);
    EXPECT_EQ(titan->BodyTransform()->LocalPosition(), Vec3(0));
}

TEST_F(TitanTest, TapsWhileBusyAreIgnoredEvenOnAnotherObject) {
    BuildTitan();
    SceneObject* first = MakeCrate("First", {-3, 0.6f, 4});
    SceneObject* second = MakeCrate("Second", {3, 0.6f, 4});
    Step();
    TapAt(first->Position());
    // Five frames are far less than a take, so the second tap is sure to come while the Titan is
    // busy.
    Step(5);
    TapAt(second->Position());
    EXPECT_EQ(titan->TakenObject(), first->GetComponent<InteractableObject>());
    StepSeconds(2);
    // Two seconds later the second crate is still unattached: the tap was dropped, not kept for
    // when the Titan is free.
    EXPECT_EQ(second->Parent(), nullptr);
}

// The rock refuses the take and is nothing that can be struck. The Titan then stays busy for 5 s
// with an empty hand, seen here as busy at 4.9 s and free at 5.1 s.
TEST_F(TitanTest, ARefusalWithNothingToStrikeKeepsTheTitanBusyForFiveSeconds) {
    BuildTitan();
    SceneObject* rock = Make("Rock");
    rock->SetPosition({0, 0.6f, 4});
    AddBody(rock, Vec3(1.2f));
    rock->AddComponent<titan_testing::RefusingObject>();
    Step();
    TapAt(rock->Position());
    EXPECT_TRUE(titan->IsBusy());
    StepSeconds(4.9);
    EXPECT_TRUE(titan->IsBusy());
    StepSeconds(0.2);
    EXPECT_FALSE(titan->IsBusy());
    EXPECT_EQ(titan->TakenObject(), nullptr);
}

// Three reasons to ignore a tap are tried in turn: the held object has no action, its action is
// switched off, and its action is only low priority. In each case the Titan must not become busy,
// or it would block later taps.
TEST_F(TitanTest, AHeldObjectWithNoAvailableActionIgnoresTheTap) {
    BuildTitan();
    SceneObject* barrel = Make("Barrel");
    barrel->SetPosition({0, 0.6f, 4});
    AddBody(barrel, Vec3(1.2f));
    barrel->AddComponent<InteractableObject>();  // takeable, but offers no action
    SceneObject* crate = MakeCrate("Crate", {3, 0.6f, 4});
    Step();
    TapAt(barrel->Position());
    StepSeconds(1.1);
    ASSERT_EQ(titan->TakenObject(), barrel->GetComponent<InteractableObject>());
    TapAt({0, 0, 8});
    EXPECT_FALSE(titan->IsBusy());

    // The same with a crate whose action is switched off, or only low priority.
    Destroy(barrel);
    // The barrel was never thrown, so nothing else has emptied the hand, and the next tap needs it
    // empty to be a take.
    titan->SetTakenObject(nullptr);
    StepSeconds(0.1);
    TapAt(crate->Position());
    StepSeconds(1.1);
    auto* held = crate->GetComponent<SandboxCrate>();
    ASSERT_EQ(titan->TakenObject(), held);
    held->SetIsActionAvailable(false);
    TapAt({0, 0, 8});
    EXPECT_FALSE(titan->IsBusy());
    // Switched on again first, so that low priority is the only thing left to stop the next tap.
    held->SetIsActionAvailable(true);
    held->SetIsLowPriority(true);
    TapAt({0, 0, 8});
    EXPECT_FALSE(titan->IsBusy());
    // With both flags back to normal the same tap works, which shows that the flags, and not the
    // tapped point, caused the refusals.
    held->SetIsLowPriority(false);
    TapAt({0, 0, 8});
    EXPECT_TRUE(titan->IsBusy());
}

// The tap has already made the crate the taken object when it disappears. The rest of the take
// must run on without it, clear the reference, bring the hands back and free the Titan.
TEST_F(TitanTest, AnObjectDestroyedDuringItsTakeIsNotAttachedAndTheTitanIsReleased) {
    BuildTitan();
    SceneObject* crate = MakeCrate("Crate", {0, 0.6f, 4});
    Step();
    TapAt(crate->Position());
    // Early in the take, before the crate has been attached to the hand.
    StepSeconds(0.2);
    Destroy(crate);
    StepSeconds(1.2);
    EXPECT_FALSE(titan->IsBusy());
    EXPECT_EQ(titan->TakenObject(), nullptr);
    EXPECT_EQ(titan->GetTitanHands()->Object()->LocalPosition(), Vec3(0));
}

// The target cannot be taken, so the tap becomes a strike. The upgrade doubles the hand's damage:
// with a hand damage of 15, the target would go from 100 to 70.
TEST_F(TitanTest, ATapOnATargetStrikesItWithTheHand) {
    BuildTitan();
    AddUpgrades(
        {R"({"class": "DamageUpgradeSettings", "fields": {"_controllerTypeName": "DamageUpgradeController",
                   "_baseDamage": 2}})"});
    SceneObject* target = MakeTarget("Target", {0, 1, 6}, 100);
    Step();
    auto* struck = target->GetComponent<SandboxTarget>();
    TapAt(target->Position());
    EXPECT_TRUE(titan->IsBusy());
    // The blow has landed by 0.8 s; the Titan is free by 1.4 s.
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(struck->RemainHp(), 100 - 2 * titan->HandDamage());
    StepSeconds(0.6);
    EXPECT_FALSE(titan->IsBusy());  // no cooldown after a strike
}

}  // namespace
