/*
 * Checks how scene objects combine local and world poses, change parents, convert Euler angles,
 * search their children and carry layers. Poses are set through one accessor and read back through
 * another, so a mistake on either path shows as a mismatch. The objects come from the fixture's
 * Make, which takes a name and an optional parent, and the expected vectors are worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    SceneObject* parent = Make("P");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vec3(2));
    SceneObject* child = Make("C", parent);
    child->SetLocalPosition({0, 0, 1});
    // The parent's scale, rotation and position apply in that order: (0, 0, 1) doubles to (0, 0,
    // 2), the 90 degree yaw turns it to (2, 0, 0), and adding x 10 gives 12.
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), Vec3(2));
    child->SetPosition({10, 5, 0});
    // Setting the world position solves for the local one: the offset (0, 5, 0) lies on the yaw
    // axis, so only the scale of 2 divides it.
    ExpectNear(child->LocalPosition(), {0, 2.5f, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    SceneObject* a = Make("A");
    a->SetPosition({5, 0, 0});
    SceneObject* b = Make("B");
    b->SetPosition({0, 0, 3});
    b->SetEulerAngles({0, 45, 0});

    b->SetParent(a, true);
    ExpectNear(b->Position(), {0, 0, 3});
    ExpectNear(b->EulerAngles(), {0, 45, 0});
    b->SetParent(nullptr, true);
    ExpectNear(b->Position(), {0, 0, 3});

    // Passing false keeps the local pose instead. As a root, b had local (0, 0, 3), which under a
    // at x 5 becomes world (5, 0, 3).
    b->SetParent(a, false);
    ExpectNear(b->LocalPosition(), {0, 0, 3});
    ExpectNear(b->Position(), {5, 0, 3});
    EXPECT_EQ(MainScene().Roots().size(), 1u);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr) << "an object cannot become a child of its own descendant";
}

TEST_F(TransformTest, EulerAnglesRoundTripAndAxesFollowTheConvention) {
    struct Case {
        Vec3 euler, forward, up, right;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        SceneObject* o = Make("O");
        o->SetEulerAngles(c.euler);
        ExpectNear(o->Forward(), c.forward);
        ExpectNear(o->Up(), c.up);
        ExpectNear(o->Right(), c.right);
        ExpectNear(o->EulerAngles(), c.euler, 1e-3f);
    }
    const Vec3 mixed{30, 200, 10};
    ExpectNear(math::ToEuler(math::FromEuler(mixed)), mixed, 1e-2f);
    // Angles come back as 0 to 360 here, so -30 reads as 330.
    ExpectNear(math::ToEuler(math::FromEuler({-30, 0, 0})), {330, 0, 0}, 1e-2f);
}

TEST_F(TransformTest, FindChildLooksAtDirectChildrenBeforeEachBranchDepthFirst) {
    SceneObject* root = Make("Root");
    SceneObject* a = Make("A", root);
    // This Target sits in the first branch but three levels down, so a plain depth-first search
    // would return it before the direct child.
    Make("Target", Make("Deep", a))->SetName("Target");
    SceneObject* direct = Make("Target", root);
    SceneObject* b = Make("B", root);
    SceneObject* inB = Make("Only", b);
    SceneObject* inA = Make("Only", Make("Deeper", a));
    EXPECT_EQ(root->FindChild("Target"), direct);
    EXPECT_EQ(root->FindChild("Only"), inA) << "branch A comes before branch B";
    EXPECT_EQ(b->FindChild("Only"), inB);
    EXPECT_EQ(root->FindChild("Missing"), nullptr);
    EXPECT_EQ(root->FindPath("A/Deeper/Only"), inA);
    EXPECT_EQ(inA->Path(), "Root/A/Deeper/Only");
}

TEST_F(TransformTest, LayerOfAWholeSubtree) {
    SceneObject* root = Make("Root");
    SceneObject* child = Make("Child", root);
    root->SetLayerRecursive(8);
    EXPECT_EQ(child->Layer(), 8);
    root->SetLayer(40);
    // Layer 40 is rejected rather than clamped or wrapped: the earlier 8 stays and an error is
    // logged.
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "outside 0..31"));
}

}  // namespace
