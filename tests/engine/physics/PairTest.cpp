// Which pairs the broadphase keeps: trigger pairs that no one hears are never made (until a listener
// comes), a walking ragdoll's bones, whose colliders are all off, leave no bounds behind where they
// were made, and bodies fallen below everything that stays put pair with nothing. Read from the Bullet world
// itself: the pair count is what these rules are for.

#include "PhysicsFixture.h"
#include "engine/physics/World.h"

namespace physics_test {
namespace {

class PairTest : public PhysicsTest {
protected:
    int Pairs() {
        return physics_internal::World::Of(Eng()).Dynamics().getPairCache()->getNumOverlappingPairs();
    }
    // A kinematic body with a trigger, as a walking human carries.
    Rigidbody* Walker(const std::string& name, const Vec3& position) {
        Rigidbody* body = Crate(name, position);
        body->SetKinematic(true);
        body->Object()->GetComponent<BoxCollider>()->SetTrigger(true);
        return body;
    }
};

TEST_F(PairTest, ComponentsSayWhetherTheyHearContacts) {
    SceneObject* o = Make("O");
    EXPECT_TRUE(o->AddComponent<ContactLog>()->HearsContacts());
    EXPECT_FALSE(o->AddComponent<Rigidbody>()->HearsContacts());
    EXPECT_FALSE(o->AddComponent<BoxCollider>()->HearsContacts());
}

TEST_F(PairTest, ATriggerPairNoOneHearsIsNotMadeUntilAListenerComes) {
    Walker("A", {0, 0, 0});
    Rigidbody* b = Walker("B", {0.5f, 0, 0});
    Step(2);
    EXPECT_EQ(Pairs(), 0);
    ContactLog* log = Log(b->Object());
    Step(2);
    EXPECT_EQ(Pairs(), 1);
    EXPECT_EQ(log->triggers, std::vector<std::string>{"A"});
}

TEST_F(PairTest, ABodyWithAllItsCollidersOffLeavesNoBoundsWhereItWasMade) {
    Rigidbody* bone = Crate("Bone", {0, 1, 0});
    bone->SetKinematic(true);
    bone->Object()->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(1);
    bone->Object()->SetPosition({10, 1, 0});
    Step(2);
    struct Found final : btBroadphaseAabbCallback {
        int count = 0;
        bool process(const btBroadphaseProxy*) override { return ++count > 0; }
    } found;
    physics_internal::World::Of(Eng()).Dynamics().getBroadphase()->aabbTest(btVector3(-50, -50, -50),
                                                                            btVector3(50, 50, 50), found);
    EXPECT_EQ(found.count, 0);
    bone->Object()->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(1);
    physics_internal::World::Of(Eng()).Dynamics().getBroadphase()->aabbTest(btVector3(9, 0, -1),
                                                                            btVector3(11, 2, 1), found);
    EXPECT_EQ(found.count, 1) << "its colliders back, it has bounds where it is";
}

TEST_F(PairTest, BodiesFallenBelowEverythingElseKeepFallingButPairWithNothing) {
    Ground();
    Rigidbody* a = Ball("A", {0, -20, 0});
    Rigidbody* b = Ball("B", {0.8f, -20, 0});
    b->Object()->AddComponent<BoxCollider>()->SetTrigger(true);
    ContactLog* log = Log(a->Object());
    Log(b->Object());
    Step(2);  // judged out of reach after the first step
    const float apart = b->Position().x - a->Position().x;
    const float y0 = a->Position().y;
    const float v0 = a->Velocity().y;
    log->contacts.clear();
    const int steps = 30;
    Step(steps);
    EXPECT_EQ(Pairs(), 0) << "touching each other, but out of reach of anything that stays put";
    EXPECT_TRUE(log->contacts.empty());
    const float t = Dt() * static_cast<float>(steps);
    EXPECT_NEAR(a->Position().y, y0 + v0 * t - 0.5f * 9.81f * t * t, 0.1f) << "still falling as it did";
    EXPECT_NEAR(b->Position().x - a->Position().x, apart, 1e-4f) << "they no longer push each other";

    a->Object()->SetPosition({0, 1, 0});  // brought back up by hand
    a->SetVelocity(Vec3(0));
    Step(60);
    EXPECT_NEAR(a->Position().y, 0.5f, 0.05f) << "back in reach, it lands on the ground";
    EXPECT_FALSE(log->contacts.empty());
    EXPECT_EQ(log->contacts.front(), "Ground");
}

}  // namespace
}  // namespace physics_test
