// Joints: a fixed joint whose connected body is set and cleared at run time, and ragdoll joints.

#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class JointTest : public PhysicsTest {
protected:
    Rigidbody* Hand(const Vec3& at) {
        Rigidbody* hand = Crate("Hand", at, Vec3(0.2f));
        hand->SetKinematic(true);
        return hand;
    }
};

TEST_F(JointTest, HeldBodyFollowsTheHandAndFallsWhenReleased) {
    Rigidbody* hand = Hand({0, 5, 0});
    auto* joint = hand->Object()->AddComponent<FixedJoint>();
    Rigidbody* head = Ball("Head", {0, 4, 0}, 0.2f);
    Step(10);
    ASSERT_LT(head->Object()->Position().y, 4) << "falls while nothing holds it";
    head->Object()->SetPosition({0, 4, 0});
    head->SetVelocity(Vec3(0));
    joint->SetConnectedBody(head);
    EXPECT_TRUE(joint->IsActive());
    Step(50);
    EXPECT_NEAR(head->Object()->Position().y, 4, 0.05f);
    for (int i = 1; i <= 50; ++i) {
        hand->Object()->SetPosition({i * 0.04f, 5, 0});
        Step(1);
    }
    Step(30);
    EXPECT_NEAR(head->Object()->Position().x, 2, 0.05f);
    EXPECT_NEAR(head->Object()->Position().y, 4, 0.05f);
    joint->SetConnectedBody(nullptr);
    EXPECT_FALSE(joint->IsActive()) << "a kinematic hand holding nothing";
    Step(30);
    EXPECT_LT(head->Object()->Position().y, 3);
}

// A kinematic body without colliders linked only to bodies that do not move is left out of the steps;
// it still reports its object's pose, and once a body linked to it moves under its own physics it holds
// that body where its object is now, then follows it.
TEST_F(JointTest, AHandWithoutCollidersHoldsWhereItsObjectIs) {
    Rigidbody* hand = Hand({0, 5, 0});
    hand->Object()->GetComponent<BoxCollider>()->SetEnabled(false);
    Rigidbody* head = Ball("Head", {0, 4, 0}, 0.2f);
    head->SetKinematic(true);
    hand->Object()->AddComponent<FixedJoint>()->SetConnectedBody(head);
    Step(2);
    hand->Object()->SetPosition({3, 5, 0});
    head->Object()->SetPosition({3, 4, 0});
    EXPECT_EQ(hand->Position(), Vec3(3, 5, 0)) << "holding nothing that moves: its object's pose";
    Step(5);
    head->SetKinematic(false);
    Step(30);
    EXPECT_NEAR(head->Object()->Position().x, 3, 0.05f) << "held where the hand is now, not where it was";
    EXPECT_NEAR(head->Object()->Position().y, 4, 0.05f);
    for (int i = 1; i <= 25; ++i) {
        hand->Object()->SetPosition({3 + i * 0.04f, 5, 0});
        Step(1);
    }
    Step(30);
    EXPECT_NEAR(head->Object()->Position().x, 4, 0.05f) << "the hand's moves reach the held body";
}

TEST_F(JointTest, JointWithoutABodyOfItsOwnHoldsToTheWorld) {
    SceneObject* hook = At("Hook", {0, 5, 0});
    Rigidbody* lamp = Ball("Lamp", {0, 4, 0}, 0.2f);
    hook->AddComponent<FixedJoint>()->SetConnectedBody(lamp);
    Step(100);
    EXPECT_NEAR(lamp->Object()->Position().y, 4, 0.05f);
}

TEST_F(JointTest, DestroyedConnectedBodyLeavesTheJointEmpty) {
    Rigidbody* hand = Hand({0, 5, 0});
    auto* joint = hand->Object()->AddComponent<FixedJoint>();
    Rigidbody* head = Ball("Head", {0, 4, 0}, 0.2f);
    joint->SetConnectedBody(head);
    Step(2);
    Destroy(head->Object());
    Step(2);
    EXPECT_EQ(joint->ConnectedBody(), nullptr);
    EXPECT_FALSE(joint->IsActive());
}

TEST_F(JointTest, BodiesReleasedFromAJointTouchAgainEvenAtRest) {
    Ground();
    Rigidbody* a = Crate("A", {0, 0.5f, 0});
    Rigidbody* b = Crate("B", {0.5f, 0.5f, 0});  // held half inside A
    auto* joint = a->Object()->AddComponent<FixedJoint>();
    joint->SetConnectedBody(b);
    ContactLog* log = Log(a->Object());
    Step(150);
    auto touchesB = [&] {
        return std::count(log->contacts.begin(), log->contacts.end(), "B");
    };
    EXPECT_EQ(touchesB(), 0) << "linked bodies do not collide";
    joint->SetConnectedBody(nullptr);
    Step(60);
    EXPECT_EQ(touchesB(), 1);
    EXPECT_GT(glm::distance(a->Object()->Position(), b->Object()->Position()), 0.9f);
}

TEST_F(JointTest, RagdollDanglesFromTheHandByOneBone) {
    Rigidbody* hand = Hand({0, 10, 0});
    SceneObject* human = At("Human", {0, 9, 0});
    auto* headObject = At("Head", {0, 0, 0}, human);
    auto* head = headObject->AddComponent<Rigidbody>();
    headObject->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* bodyObject = At("Body", {0, -1, 0}, human);
    auto* body = bodyObject->AddComponent<Rigidbody>();
    bodyObject->AddComponent<CapsuleCollider>()->SetHeight(1.2f);
    auto* neck = bodyObject->AddComponent<CharacterJoint>();
    neck->anchor = {0, 0.6f, 0};
    neck->SetConnectedBody(head);
    hand->Object()->AddComponent<FixedJoint>()->SetConnectedBody(head);
    body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    Step(200);
    // The head stays in the hand; the body swings below it but stays attached at the neck.
    EXPECT_NEAR(headObject->Position().y, 9, 0.05f);
    const Vec3 neckWorld = bodyObject->TransformPoint({0, 0.6f, 0});
    EXPECT_NEAR(glm::length(neckWorld - Vec3(0, 8.4f, 0)), 0, 0.6f);
    EXPECT_LT(bodyObject->Position().y, 8.5f);
    EXPECT_GT(bodyObject->Position().y, 7.0f);
    // Parent of the bones: untouched by the simulation writing world poses into its children.
    EXPECT_EQ(human->Position(), Vec3(0, 9, 0));
}

}  // namespace
}  // namespace physics_test
