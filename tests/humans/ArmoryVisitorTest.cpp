// An unarmed human sent to the armory walks there on a baked nav mesh; when the armory falls while it is
// on its way, it must not arm at the ruin: on arrival it wanders again, keeps its kind, stays listed (it
// still has to be killed for the win) and counts no kill.

#include <gtest/gtest.h>

#include "WalkingHumans.h"
#include "vocabulary/BuildingSeams.h"
#include "world/buildings/ArmoryBuilding.h"

namespace humans_testing {
namespace {

using namespace engine;
using namespace game;

class ArmoryVisitorTest : public WalkingHumansTest {
protected:
    void SetUp() override {
        WalkingHumansTest::SetUp();
        reached_ = BuildingEvents::OnArmoryHumanReached.Subscribe(
            [this](InteractableObjectDamageble*) { ++arrivals_; });
    }
    void TearDown() override {
        reached_.Disconnect();
        WalkingHumansTest::TearDown();
    }

    int arrivals_ = 0;
    Connection reached_;
};

TEST_F(ArmoryVisitorTest, AVisitorWhoseArmoryFallsOnTheWayWandersAgainUnarmed) {
    auto* armory = Get<ArmoryBuilding>("Armory");
    ASSERT_NE(armory, nullptr);
    const Vec3 entry = Find("Armory/Entry")->Position();
    Human* visitor = MakeHuman(HumanType::Human, {-10, 0, -2});
    ASSERT_NE(visitor, nullptr);
    ASSERT_NE(visitor->NavMeshAgent(), nullptr);
    Step(2);
    ASSERT_TRUE(visitor->IsMoving()) << "wanders on the mesh";

    visitor->MoveHumanForArmament(entry);
    EXPECT_TRUE(visitor->HasErrand());
    EXPECT_FALSE(visitor->IsMoving());
    StepSeconds(1);
    ASSERT_TRUE(visitor->HasErrand()) << "still on its way";
    armory->ApplyDamage(1000);
    ASSERT_EQ(buildings->GetArmoryBuilding(), nullptr);

    // The walk goes on to the noted point (the ruin is removed a second later).
    double waited = 0;
    while (visitor->HasErrand() && waited < 30) {
        Step();
        waited += 1.0 / 60;
    }
    ASSERT_FALSE(visitor->HasErrand()) << "never arrived";
    EXPECT_LE(glm::length(visitor->Object()->Position() - entry), Human::STOP_DISTANCE + 0.1f)
        << "the walk ended at the armory, not off the mesh";
    Step(5);
    EXPECT_EQ(arrivals_, 0) << "no arming at a destroyed armory";
    EXPECT_FALSE(visitor->Object()->IsDestroyRequested());
    EXPECT_EQ(visitor->GetHumanType(), HumanType::Human);
    EXPECT_TRUE(visitor->IsMoving()) << "back to wandering";
    EXPECT_EQ(humans->HumanListSize(), 1u) << "still to be killed for the win";
    EXPECT_EQ(humans->KilledHumansCount(), 0);

    // It can still be taken and killed, and then the level has no one left.
    visitor->ApplyDamage(100);
    Step();
    EXPECT_EQ(humans->HumanListSize(), 0u);
    EXPECT_EQ(humans->KilledHumansCount(), 1);
}

TEST_F(ArmoryVisitorTest, AVisitorReachingAStandingArmoryIsArmedThere) {
    // The same walk with the armory left standing: the arrival is what arms it (the comparison case).
    const Vec3 entry = Find("Armory/Entry")->Position();
    Human* visitor = MakeHuman(HumanType::Human, {-10, 0, -2});
    ASSERT_NE(visitor, nullptr);
    Step(2);
    visitor->MoveHumanForArmament(entry);
    double waited = 0;
    while (arrivals_ == 0 && waited < 30) {
        Step();
        waited += 1.0 / 60;
    }
    EXPECT_EQ(arrivals_, 1);
    StepSeconds(2);
    ASSERT_EQ(humans->HumanListSize(), 1u);
    EXPECT_EQ(humans->Humans().front()->GetHumanType(), HumanType::HumanBow);
    EXPECT_EQ(humans->KilledHumansCount(), 0);
}

}  // namespace
}  // namespace humans_testing
