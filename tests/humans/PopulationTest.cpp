// The population: spawning over the duration, the win check waiting for it, the armory's arming and its
// loss, counting.

#include <gtest/gtest.h>

#include "HumansFixture.h"
#include "engine/core/Time.h"
#include "humans/HumanAttacking.h"
#include "humans/HumanSpawn.h"
#include "vocabulary/FlowEvents.h"
#include "vocabulary/GameScreenEvents.h"
#include "world/buildings/ArmoryBuilding.h"
#include "world/trees/Tree.h"
#include "world/trees/TreesController.h"

namespace {

using namespace engine;
using namespace game;
using humans_testing::HumansTest;

// Skips null entries, since the list may hold them. The condition is evaluated as a whole before
// the addition, so each entry adds 1 or 0.
int CountOf(const HumansController& c, HumanType type) {
    int n = 0;
    for (Human* h : c.Humans())
        n += h && h->GetHumanType() == type ? 1 : 0;
    return n;
}

TEST_F(HumansTest, EachKindSpawnsOverTheDurationStartingHalfASecondApart) {
    BuildLevel(R"({"Human": 6, "HumanBow": 2})", 10);
    EXPECT_EQ(humans->Spawner()->Quantity(), 8);
    const double start = Time::TimeSinceStart();
    GameScreenEvents::OnLevelInitialized.Raise();
    GameScreenEvents::OnLevelInitialized.Raise();  // a second start changes nothing
    StepSeconds(0.45);
    EXPECT_EQ(humans->HumanListSize(), 0u);
    StepSeconds(0.1);
    EXPECT_EQ(CountOf(*humans, HumanType::Human), 1) << "the first one a frame after 0.5 s";
    EXPECT_EQ(CountOf(*humans, HumanType::HumanBow), 0);
    StepSeconds(0.6);
    EXPECT_EQ(CountOf(*humans, HumanType::HumanBow), 1);
    StepSeconds(5);
    // About 6.15 s have passed, so a missing plain human shows that the six are spread over the
    // duration and do not come in one burst.
    EXPECT_LT(CountOf(*humans, HumanType::Human), 6);
    // Steps just the remainder up to 11 s after the start, about 4.85 s, which leaves a second
    // beyond the 10 s duration for the staggered starts.
    StepSeconds(11 - (Time::TimeSinceStart() - start));
    EXPECT_EQ(CountOf(*humans, HumanType::Human), 6);
    EXPECT_EQ(CountOf(*humans, HumanType::HumanBow), 2);
    StepSeconds(3);
    EXPECT_EQ(humans->HumanListSize(), 8u) << "no spawn beyond the counts";
}

// Humans die as they appear, so the list runs empty well before all three have come. A win check
// that looked at the list alone would fire too early; the win must come between 4.0 and 4.1 s.
TEST_F(HumansTest, TheWinWaitsForTheSpawnDurationAndReportsTheSpawnTotal) {
    BuildLevel(R"({"Human": 3})", 4);
    // Two trees, one of them uprooted: the win reports it.
    Make("Trees")->AddComponent<TreesController>();
    Tree* uprooted = Make("Tree1")->AddComponent<Tree>();
    Make("Tree2")->AddComponent<Tree>();
    Step();
    uprooted->OnTakenHandler();
    std::vector<std::pair<double, DestroyedTarget>> wins;
    // The handler writes into `wins` by reference. The connection is declared after it and so is
    // destroyed first, which ends the subscription while the vector still exists.
    ScopedConnection c = FlowEvents::OnAllHumansDestroyed.Subscribe(
        [&](const DestroyedTarget& t) { wins.emplace_back(Time::TimeSinceStart(), t); });
    const double start = Time::TimeSinceStart();
    GameScreenEvents::OnLevelInitialized.Raise();
    // Every human dies the moment it appears: the list is empty most of the time.
    while (Time::TimeSinceStart() - start < 6) {
        for (Human* h : humans->Humans()) {
            if (h && h->IsAlive())
                h->ApplyDamage(100);
        }
        Step();
    }
    // The loop ran on to 6 s, two seconds past the duration, so a repeated win would show up here
    // as a second entry.
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_GE(wins[0].first - start, 4.0 - 1e-6);
    EXPECT_LE(wins[0].first - start, 4.1);
    EXPECT_EQ(wins[0].second.HumansCount, 3);
    EXPECT_EQ(wins[0].second.TreesCount, 1);
    EXPECT_EQ(humans->KilledHumansCount(), 3);
}

TEST_F(HumansTest, ThePlainVisitorComesOutOfTheArmoryArmedWithFullHitPoints) {
    BuildLevel();
    Human* visitor = MakeHuman(HumanType::Human, {10, 0, -2});
    Step(2);
    // Lowered from 10 to 3 so that the 10 checked at the end proves the armed human starts afresh
    // and does not inherit the visitor's damage.
    visitor->SetRemainHp(3);
    BuildingEvents::OnArmoryHumanReached.Raise(visitor);
    Destroy(visitor->Object());
    // No frame has run since the event was raised, so the type changes at once, while the armed
    // human takes its place in the list later.
    EXPECT_EQ(visitor->GetHumanType(), HumanType::HumanBow);
    StepSeconds(1.4);
    EXPECT_EQ(humans->HumanListSize(), 1u) << "the visitor holds the win back while it is armed";
    StepSeconds(0.2);
    ASSERT_EQ(humans->HumanListSize(), 1u);
    Human* armed = humans->Humans().front();
    EXPECT_NE(armed, visitor);
    EXPECT_EQ(armed->GetHumanType(), HumanType::HumanBow);
    EXPECT_FLOAT_EQ(armed->RemainHp(), 10);
    EXPECT_EQ(humans->KilledHumansCount(), 0);
}

// The visitor's object is already gone when the armory falls, so its death has to be counted
// through the armory's loss. 1000 damage far exceeds the armory's 40 hit points.
TEST_F(HumansTest, VisitorsInsideADestroyedArmoryAreKilledAndCountedOnce) {
    BuildLevel();
    Human* visitor = MakeHuman(HumanType::Human, {10, 0, -2});
    Step(2);
    BuildingEvents::OnArmoryHumanReached.Raise(visitor);
    Destroy(visitor->Object());
    Get<ArmoryBuilding>("Armory")->ApplyDamage(1000);
    EXPECT_EQ(buildings->GetArmoryBuilding(), nullptr);
    // Waits past the roughly 1.6 s that arming takes, so an armed human still coming out, or a
    // second count, would be noticed.
    StepSeconds(3);
    EXPECT_EQ(humans->HumanListSize(), 0u);
    EXPECT_EQ(humans->KilledHumansCount(), 1);
}

TEST_F(HumansTest, EatingAHumanCountsOneKill) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    Step(2);
    human->GetComponent<IEatable>()->Eat();
    // The second call comes in the same frame and must not add another kill; the list is also
    // expected to be empty without a further step.
    human->GetComponent<IEatable>()->Eat();
    EXPECT_EQ(humans->KilledHumansCount(), 1);
    EXPECT_EQ(humans->HumanListSize(), 0u);
}

}  // namespace
