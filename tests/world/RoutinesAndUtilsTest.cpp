// The move and turn routines, the transform helpers and the random helpers.

#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "engine/core/SceneObject.h"
#include "world/RandomUtil.h"
#include "world/SceneObjectExtensions.h"
#include "world/TransformExtensions.h"

namespace {

using namespace engine;
using namespace game;
using world_testing::WorldTest;

// An empty component that gives the tests something to run routines on. It sits on its own object,
// apart from the one being moved, so a routine can outlive its target.
class Host : public Behaviour {
    TITAN_CLASS(Host)
};

TEST_F(WorldTest, MoveToPointIsLinearWithoutACurveAndEndsExactlyOnTarget) {
    SceneObject* o = Make("Mover");
    auto* host = Make("Host")->AddComponent<Host>();
    const Vec3 target{3.3f, -1.7f, 12.9f};
    Vec3 atCompletion{0};
    int completions = 0;
    Step();  // a frame has run, so the frame time is known
    host->StartRoutine(SceneObjectExtensions::MoveToPoint(
        o, target, 0.5f, {},
        [&] {
            ++completions;
            atCompletion = o->Position();
        },
        TransformSpace::World));
    // 0.25 s out of 0.5 s is half the way, so x should be near 1.65. The empty curve argument
    // therefore has to mean constant speed.
    Step(15);  // 15 frames of 1/60 s: a quarter of a second into the move
    EXPECT_NEAR(o->Position().x, target.x * 0.5f, 1e-3f);
    StepSeconds(0.5);
    // Exact equality on purpose: the last step has to assign the target itself, because an
    // interpolated value could miss it by a rounding error. The position captured in the callback
    // shows that completion is reported only after that assignment.
    EXPECT_EQ(o->Position(), target);
    EXPECT_EQ(atCompletion, target);
    EXPECT_EQ(completions, 1);
}

TEST_F(WorldTest, MovesInLocalSpaceFollowTheParent) {
    SceneObject* parent = Make("Parent");
    parent->SetPosition({10, 0, 0});
    SceneObject* o = Make("Child", parent);
    auto* host = Make("Host")->AddComponent<Host>();
    // This takes the other path through the arguments: an explicit straight curve from (0, 0) to
    // (1, 1) in place of the empty one, and a null completion callback, which has to be accepted.
    host->StartRoutine(SceneObjectExtensions::MoveToPoint(o, {0, 2, 0}, 0.3f, Curve::Line(0, 0, 1, 1),
                                                          nullptr, TransformSpace::Local));
    StepSeconds(0.5);
    EXPECT_EQ(o->LocalPosition(), Vec3(0, 2, 0));
    // The local target (0, 2, 0) is added to the parent's (10, 0, 0), as the parent is neither
    // turned nor scaled.
    EXPECT_EQ(o->Position(), Vec3(10, 2, 0));
}

TEST_F(WorldTest, RotateToAngleEndsExactlyOnTargetAndZeroDurationIsImmediate) {
    SceneObject* o = Make("Turner");
    auto* host = Make("Host")->AddComponent<Host>();
    const Quat target = math::FromEuler({30, 100, -20});
    bool done = false;
    host->StartRoutine(SceneObjectExtensions::RotateToAngle(
        o, target, 0.4f, {}, [&] { done = true; }, TransformSpace::World));
    // Half of the 0.4 s has passed, so the turn has to be visibly short of its target, by more
    // than one degree, and the callback still unused.
    StepSeconds(0.2);
    EXPECT_FALSE(done);
    EXPECT_GT(math::Angle(o->Rotation(), target), 1.0f);
    StepSeconds(0.3);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->Rotation(), target);

    SceneObject* p = Make("Snap");
    bool snapped = false;
    // With a duration of 0 the move and its callback have to finish inside StartRoutine: no frame
    // is stepped before the checks below.
    host->StartRoutine(SceneObjectExtensions::MoveToPoint(
        p, {1, 2, 3}, 0, {}, [&] { snapped = true; }, TransformSpace::World));
    EXPECT_TRUE(snapped);
    EXPECT_EQ(p->Position(), Vec3(1, 2, 3));
}

TEST_F(WorldTest, AMoveOfADestroyedObjectStopsWithoutCompleting) {
    SceneObject* o = Make("Mover");
    auto* host = Make("Host")->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(SceneObjectExtensions::MoveToPoint(
        o, {5, 0, 0}, 0.5f, {}, [&] { done = true; }, TransformSpace::World));
    Step();
    // Only the target goes; the host stays alive, so the routine itself has to notice the loss.
    // Stepping 1 s, twice the move's duration, would reveal a late completion.
    Destroy(o);
    StepSeconds(1);
    EXPECT_FALSE(done);
}

TEST_F(WorldTest, FindChildByRecursionPrefersDirectChildrenThenTheFirstBranch) {
    SceneObject* root = Make("Root");
    SceneObject* a = Make("A", root);
    SceneObject* deepInA = Make("X", Make("A1", a));
    SceneObject* b = Make("B", root);
    SceneObject* inB = Make("X", b);
    // The X under A lies three levels down and the one under B only two, yet A's wins: the search
    // exhausts the first branch before it enters the next, so it is not breadth first.
    EXPECT_EQ(TransformExtensions::FindChildByRecursion(root, "X"), deepInA);
    // Added last, after both branches, so it can win only if the direct children are checked
    // before any descent.
    SceneObject* direct = Make("X", root);
    EXPECT_EQ(TransformExtensions::FindChildByRecursion(root, "X"), direct);
    EXPECT_EQ(TransformExtensions::FindChildByRecursion(b, "X"), inB);
    EXPECT_EQ(TransformExtensions::FindChildByRecursion(root, "Nothing"), nullptr);
    EXPECT_EQ(TransformExtensions::FindChildByRecursion(nullptr, "X"), nullptr);
}

TEST_F(WorldTest, TransformSettersKeepTheOtherCoordinates) {
    SceneObject* o = Make("O");
    o->SetPosition({1, 2, 3});
    TransformExtensions::SetPosY(*o, 9);
    EXPECT_EQ(o->Position(), Vec3(1, 9, 3));
    TransformExtensions::SetPosXZ(*o, -4, 5);
    EXPECT_EQ(o->Position(), Vec3(-4, 9, 5));
}

// One range to draw from: min can come up, max cannot, and the values in exclude are skipped. The
// set allowed holds what is left.
struct IntDraw {
    int min, max;
    std::vector<int> exclude;
    std::set<int> allowed;
};

TEST_F(WorldTest, RandomIntegersStayInRangeAndSkipExclusions) {
    // The range 3 to 6 leaves 3, 4 and 5; the range 0 to 4 without 1 and 2 leaves 0 and 3, so both
    // ends next to the gap must still be reachable.
    const std::vector<IntDraw> cases = {{3, 6, {}, {3, 4, 5}}, {0, 4, {1, 2}, {0, 3}}};
    for (const IntDraw& c : cases) {
        std::set<int> seen;
        // With at most three allowed values, 400 draws make it practically impossible for a fair
        // draw to miss one, which the comparison of the sets below relies on.
        for (int i = 0; i < 400; ++i) {
            const int v =
                RandomUtil::GetRandomIntValue(c.min, c.max, c.exclude.empty() ? nullptr : &c.exclude);
            EXPECT_TRUE(c.allowed.count(v)) << v;
            seen.insert(v);
        }
        EXPECT_EQ(seen, c.allowed);  // every allowed value comes up
    }
}

TEST_F(WorldTest, RandomFloatsIncludeTheirBounds) {
    for (int i = 0; i < 200; ++i) {
        // Both ends are accepted here, unlike the integer draw, whose upper bound is left out.
        const float v = RandomUtil::GetRandomFloatValue(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
    }
}

}  // namespace
