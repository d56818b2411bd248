// Bodies against analytic expectations: free fall, the four force modes, explosions, kinematic and
// teleported bodies, drag, frozen rotation and sleep.

#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FreeFallFollowsTheSemiImplicitEulerOfHalfGTSquared) {
    // The ball starts at the origin at rest, so its height is the distance fallen, with a minus
    // sign.
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    const int steps = 50;  // one second
    Step(steps);
    const float dt = Dt();
    const float t = steps * dt;
    const float g = 9.81f;
    // Velocity first, then position: each step falls g*dt*k, which sums to g*dt^2*n(n+1)/2.
    const float integrated = -g * dt * dt * steps * (steps + 1) / 2;
    EXPECT_NEAR(ball->Object()->Position().y, integrated, 1e-3f);
    // With 50 steps of 0.02 s the stepped sum is about -5.003 and the exact parabola -4.905. The
    // gap is half of g*t*dt, so a tolerance of g*t*dt (0.196) covers it.
    EXPECT_NEAR(ball->Object()->Position().y, -0.5f * g * t * t, g * t * dt);
    EXPECT_NEAR(ball->Velocity().y, -g * t, 1e-3f);
}

struct ForceCase {
    ForceMode mode;
    float expectedDv;  // for a push of 10 on a body of mass 2 with dt 0.02
};

// The mode's numeric value indexes the table, so the names must stay in the order of the enum.
// Test names may hold only letters and digits here, which these do.
std::string ForceCaseName(const ::testing::TestParamInfo<ForceCase>& info) {
    static const char* const kNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return kNames[static_cast<int>(info.param.mode)];
}

class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OnePushChangesVelocityOnTheNextStepByItsModesRule) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    ball->SetUseGravity(false);
    ball->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(ball->Velocity().x, 0) << "applied on the next fixed step, not at once";
    Step(1);
    EXPECT_NEAR(ball->Velocity().x, GetParam().expectedDv, 1e-5f);
    EXPECT_NEAR(ball->Object()->Position().x, GetParam().expectedDv * Dt(), 1e-5f);
    // No new push is added before this step. If the first were kept, the Impulse case would read
    // 10 instead of 5.
    Step(1);
    EXPECT_NEAR(ball->Velocity().x, GetParam().expectedDv, 1e-5f) << "a push lasts one step only";
}

// The four results are 0.1, 0.2, 5 and 10 m/s. Force and Impulse divide by the mass of 2, Force
// and Acceleration multiply by the step of 0.02, so each pair of rules gives a different number.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}),
                         ForceCaseName);

TEST_F(BodyTest, TorqueModesUseTheInertiaOfTheShape) {
    // A solid ball of mass 2 and radius 0.5 has inertia 2/5 m r^2 = 0.2.
    struct Case {
        ForceMode mode;
        // Spin about y in rad/s after one step of torque 1: 0.1, 0.02, 5 and 1. All stay under the
        // limit of 7 rad/s, so the clamp cannot distort them.
        float expected;
    } cases[] = {{ForceMode::Force, 1 / 0.2f * 0.02f},
                 {ForceMode::Acceleration, 0.02f},
                 {ForceMode::Impulse, 1 / 0.2f},
                 {ForceMode::VelocityChange, 1}};
    int i = 0;
    for (const Case& c : cases) {
        // Earlier balls stay in the world and keep spinning; 5 m between centres keeps these 0.5 m
        // balls from touching.
        Rigidbody* ball = Ball("Ball" + std::to_string(i), {i * 5.0f, 0, 0}, 0.5f, 2);
        ball->SetUseGravity(false);
        // Angular drag would already take a share of the spin within the one step measured.
        ball->SetAngularDrag(0);
        ball->AddTorque({0, 1, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(ball->AngularVelocity().y, c.expected, 1e-4f) << "case " << i;
        ++i;
    }
}

TEST_F(BodyTest, SpinIsClampedToTheMaximumAngularVelocity) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetAngularDrag(0);
    // Unclamped, this would give 5000 * 0.02 = 100 rad/s. The push is negative to show that the
    // limit holds for the length of the vector, not just for positive components.
    ball->AddTorque({0, -5000, 0}, ForceMode::Acceleration);
    Step(1);
    EXPECT_NEAR(glm::length(ball->AngularVelocity()), 7.0f, 1e-3f);
    // Clamped before the step moves it: one step turns it by 7 rad/s * 0.02 s.
    EXPECT_NEAR(math::Angle(ball->Object()->Rotation(), math::Identity()), 7.0f * 0.02f * math::kRad2Deg,
                0.01f);
}

TEST_F(BodyTest, ExplosionFallsLinearlyWithDistanceToTheClosestPointAndStopsAtTheRadius) {
    const float force = 100, radius = 10;
    // The values cover a surface touching the centre (full push), points between, one just inside
    // the radius (9.9 gives 1) and two outside it, which must get exactly nothing rather than a
    // negative push.
    const float distances[] = {0, 2.5f, 5, 7.5f, 9.9f, 10.5f, 30};
    std::vector<Rigidbody*> balls;
    for (size_t i = 0; i < std::size(distances); ++i) {
        // Ball surface at `distance` from the centre along +x; balls far apart in z do not meet.
        Rigidbody* b = Ball("Ball" + std::to_string(i), {distances[i] + 0.5f, 0, i * 100.0f});
        b->SetUseGravity(false);
        // An impulse is divided by the mass, so the expected speeds below hold for a default ball
        // of mass 1.
        b->AddExplosionForce(force, {0, 0, i * 100.0f}, radius, 0, ForceMode::Impulse);
        balls.push_back(b);
    }
    Step(1);
    for (size_t i = 0; i < balls.size(); ++i) {
        // At 2.5 m this gives 100 * (1 - 0.25) = 75. Without the first branch, 10.5 m would give
        // -5, a pull toward the centre.
        const float expected = distances[i] > radius ? 0 : force * (1 - distances[i] / radius);
        EXPECT_NEAR(balls[i]->Velocity().x, expected, 1e-3f) << "distance " << distances[i];
        EXPECT_NEAR(balls[i]->Velocity().y, 0, 1e-4f);
        EXPECT_NEAR(glm::length(balls[i]->AngularVelocity()), 0, 1e-4f) << "pushed through its centre";
    }
}

TEST_F(BodyTest, ExplosionUpwardModifierPushesFromALoweredCentre) {
    Rigidbody* b = Ball("Ball", {2.5f, 0, 0});
    b->SetUseGravity(false);
    // The fourth argument lowers the point the push comes from by 2 m; the third is still the
    // radius.
    b->AddExplosionForce(100, {0, 0, 0}, 10, 2, ForceMode::VelocityChange);
    Step(1);
    const Vec3 v = b->Velocity();
    // From (0, -2, 0) to the closest point (2, 0, 0): a 45 degree push of 80.
    EXPECT_NEAR(v.x, v.y, 1e-3f);
    // The strength of 80 is 100 * (1 - 2 / 10), so the falloff uses the 2 m from the true centre.
    // Measured from the lowered one, 2.83 m away, it would be about 72. Only the direction comes
    // from the lowered centre.
    EXPECT_NEAR(glm::length(v), 80, 0.05f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsObjectAndReportsZeroVelocity) {
    Rigidbody* body = Crate("Platform", {0, 0, 0});
    body->SetKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        // The object is moved first and the body picks the new pose up in the step that follows.
        body->Object()->SetPosition({i * 0.1f, 0, 0});
        Step(1);
        // Zero is expected exactly, even though the object moves 0.1 m each step.
        EXPECT_EQ(body->Velocity(), Vec3(0));
        EXPECT_NEAR(body->Position().x, i * 0.1f, 1e-5f);
    }
    // On a dynamic body this push would add 2 m in the single step below.
    body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Step(1);
    EXPECT_NEAR(body->Object()->Position().x, 1.0f, 1e-5f) << "forces do not move kinematic bodies";
    EXPECT_NEAR(body->Object()->Position().y, 0, 1e-6f) << "nor does gravity";
}

TEST_F(BodyTest, KinematicPlatformCarriesADynamicBodyStandingOnIt) {
    Ground();
    Rigidbody* lift = Crate("Lift", {5, 0.5f, 0}, {2, 1, 2});
    lift->SetKinematic(true);
    Rigidbody* box = Crate("Box", {5, 1.5f, 0});
    // Lets the box settle on the lift, whose top is at y = 1, before the ride begins.
    Step(30);
    for (int i = 0; i < 50; ++i) {
        // The lift rises 0.02 m a step, which is 1 m/s, and ends with its centre at 1.48 and its
        // top at 1.98.
        lift->Object()->SetPosition({5, 0.5f + i * 0.02f, 0});
        Step(1);
    }
    // A box resting on that top has its centre near 2.48; the bound leaves room for a little
    // sinking, yet a box left behind at 1.5 fails.
    EXPECT_GT(box->Object()->Position().y, 2.3f);
}

TEST_F(BodyTest, MovingADynamicBodysObjectTeleportsItAndKeepsItsVelocity) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({1, 0, 0});
    Step(1);
    EXPECT_NEAR(ball->Object()->Position().x, 0.02f, 1e-5f);
    // The jump must not be turned into speed: 10 m in one step would be 500 m/s.
    ball->Object()->SetPosition({10, 3, 0});
    Step(1);
    // The new place plus one ordinary step of 1 m/s * 0.02 s.
    EXPECT_NEAR(ball->Object()->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball->Object()->Position().y, 3, 1e-5f);
    EXPECT_NEAR(ball->Velocity().x, 1, 1e-5f);
}

TEST_F(BodyTest, DragScalesVelocityByOneMinusDragTimesStepEachStep) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetDrag(2);
    ball->SetVelocity({10, 0, 0});
    Step(10);
    // Each step keeps 1 - 2 * 0.02 = 0.96 of the speed, and ten steps leave about 6.65 m/s. An
    // exact exponential decay would give about 6.70, outside the tolerance.
    EXPECT_NEAR(ball->Velocity().x, 10 * std::pow(1 - 2 * 0.02f, 10.0f), 1e-3f);
}

TEST_F(BodyTest, FrozenRotationIgnoresTorqueAndOffCentrePushes) {
    Rigidbody* box = Crate("Box", {0, 0, 0});
    box->SetUseGravity(false);
    box->SetFreezeRotation(true);
    box->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    // Pushing along z half a metre off the centre would spin a free box about y. Here only the
    // linear part may remain, which the speed of 1 along z checks.
    box->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::VelocityChange);
    Step(5);
    EXPECT_EQ(box->AngularVelocity(), Vec3(0));
    EXPECT_NEAR(box->Velocity().z, 1, 1e-5f);
}

TEST_F(BodyTest, OffCentrePushSpinsTheBody) {
    Rigidbody* ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    ball->SetUseGravity(false);
    ball->SetAngularDrag(0);
    // Impulse (0,0,1) at (0.5,0,0): angular impulse r x J = (0,-0.5,0) over inertia 0.2.
    ball->AddForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
    Step(1);
    // The linear part ignores where the push lands: impulse 1 over mass 2.
    EXPECT_NEAR(ball->Velocity().z, 0.5f, 1e-5f);
    EXPECT_NEAR(ball->AngularVelocity().y, -2.5f, 1e-3f);
}

TEST_F(BodyTest, SleepingBodyHangsUntilWokenAndAForceWakesIt) {
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    Step(1);
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    const float y = ball->Object()->Position().y;
    Step(10);
    // Ten awake steps would drop the ball by more than 0.2 m, so an unchanged height shows that
    // gravity skips a sleeping body.
    EXPECT_FLOAT_EQ(ball->Object()->Position().y, y);
    EXPECT_EQ(ball->Velocity(), Vec3(0));
    ball->WakeUp();
    Step(5);
    EXPECT_LT(ball->Object()->Position().y, y);
    ball->Sleep();
    ball->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    // Checked without a step in between: the push wakes the body at once, though its velocity
    // changes only in the next step.
    EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(BodyTest, RestingBodyFallsAsleepOnTheGround) {
    Ground();
    Rigidbody* box = Crate("Box", {0, 0.5f, 0});
    // Four seconds, enough for the box to settle and then stay still long enough to fall asleep.
    Step(200);
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_NEAR(box->Object()->Position().y, 0.5f, 0.02f);
}

// A resting body's object is not read each step (it tells its body when its pose is set), so a move
// by hand must still reach an asleep body, by any of the setters.
TEST_F(BodyTest, AnAsleepBodyMovedByHandWakesWhereItWasPut) {
    Ground();
    Rigidbody* box = Crate("Box", {0, 0.5f, 0});
    Step(200);
    ASSERT_TRUE(box->IsSleeping());
    box->Object()->SetLocalPosition({5, 3, 0});
    Step(1);
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_NEAR(box->Position().x, 5, 1e-4f);
    // One step of gravity takes only about 0.004 m off the height of 3, so a body still at its old
    // place, near 0.5, is told apart clearly.
    EXPECT_GT(box->Position().y, 2.9f);
    // The drop of 2.5 m takes about 0.7 s, which leaves over three seconds for the box to come to
    // rest and sleep again.
    Step(200);
    ASSERT_TRUE(box->IsSleeping());
    // A quarter turn about the vertical keeps the box flat on the ground, so the rotation alone
    // has to wake it.
    const Quat turned = math::FromEuler({0, 90, 0});
    box->Object()->SetRotation(turned);
    Step(1);
    EXPECT_FALSE(box->IsSleeping());
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(box->Rotation(), turned)), 1, 1e-4f);
    EXPECT_NEAR(box->Position().x, 5, 0.02f);
}

TEST_F(BodyTest, GravityOffKeepsABodyFloatingAndOnAgainDropsIt) {
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    ball->SetUseGravity(false);
    Step(20);
    EXPECT_FLOAT_EQ(ball->Object()->Position().y, 5);
    ball->SetUseGravity(true);
    Step(20);
    // Twenty steps from rest fall about 0.82 m, to roughly 4.18.
    EXPECT_LT(ball->Object()->Position().y, 4.5f);
}

TEST_F(BodyTest, KinematicBodyTurnedDynamicStartsFromItsObjectAtRest) {
    Rigidbody* stone = Ball("Stone", {0, 5, 0});
    stone->SetKinematic(true);
    Step(5);
    // No step runs between this move and the switch to dynamic, so the body has to take its pose
    // from the object and not from the last step.
    stone->Object()->SetPosition({3, 6, 0});  // carried by a hand
    stone->SetKinematic(false);
    stone->SetUseGravity(false);
    stone->AddForce({0, 0, 5000}, ForceMode::Acceleration);
    Step(1);
    // 5000 * 0.02 = 100 m/s, which moves the stone 2 m along z in the same step. An x still at 3
    // shows that the carry left no sideways speed behind.
    EXPECT_NEAR(stone->Velocity().z, 100, 1e-3f);
    EXPECT_NEAR(stone->Object()->Position().x, 3, 1e-5f);
    EXPECT_NEAR(stone->Object()->Position().z, 2, 1e-3f);
}

// Bodies change kind where they stand in the world; the pairs a kinematic body was never given (against
// the ground, against other kinematic bodies) must be there the step it turns dynamic.
TEST_F(BodyTest, BodyThatJoinedKinematicFallsAndLandsOnceTurnedDynamic) {
    Ground();
    struct Case {
        const char* name;
        bool withoutColliderWhileKinematic;  // a walking ragdoll's bone
    };
    for (const Case& c : {Case{"resting stone", false}, Case{"ragdoll bone", true}}) {
        SCOPED_TRACE(c.name);
        SceneObject* o = At(c.name, {0, 0.5f, 0});
        // Kept inactive while the parts are added, so the body enters the world already kinematic
        // and, in the second case, without an enabled collider.
        o->SetActive(false);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        auto* ball = o->AddComponent<SphereCollider>();
        ball->SetRadius(0.5f);
        ball->SetEnabled(!c.withoutColliderWhileKinematic);
        ContactLog* log = Log(o);
        o->SetActive(true);
        Step(10);
        o->SetPosition({0, 3, 0});  // moved by its animation
        Step(5);
        // The first stone stood touching the ground for ten steps; a kinematic body against the
        // static ground reports no contact.
        EXPECT_TRUE(log->contacts.empty());
        // This changes nothing for the stone, whose collider was on throughout; the bone gets its
        // shape just as it turns dynamic.
        ball->SetEnabled(true);
        body->SetKinematic(false);
        // 1.8 s, against about 0.7 s for the fall of 2.5 m.
        Step(90);
        EXPECT_NEAR(o->Position().y, 0.5f, 0.05f);
        // Comparing the whole list also rules out a second report for the same landing.
        EXPECT_EQ(log->contacts, std::vector<std::string>{"Ground"});
        Destroy(o);
        // Steps once after the removal, before the next case puts its body in the same place.
        Step(1);
    }
}

TEST_F(BodyTest, AFastBodyDoesNotPassThroughThinGround) {
    // The slab's top is at y = 0 and it is 0.2 m thick, while a ball at 300 m/s covers 6 m in a
    // step. The 400 m width keeps the slanting shot, about 72 m along x in 60 steps, over the
    // slab.
    StaticBox("Ground", {0, -0.1f, 0}, {400, 0.2f, 400});
    struct Case {
        const char* name;
        Vec3 velocity;
    };
    for (const Case& c : {Case{"straight down", {0, -300, 0}}, Case{"slanting", {60, -250, 20}}}) {
        SCOPED_TRACE(c.name);
        Rigidbody* ball = Ball(c.name, {0, 6, 0}, 0.1f);
        ContactLog* log = Log(ball->Object());
        ball->SetVelocity(c.velocity);
        Step(60);
        // A resting ball has its centre at 0.1. The bound lies above the middle of the slab, so a
        // ball stuck inside or thrown out below fails.
        EXPECT_GT(ball->Object()->Position().y, -0.05f);
        // The height alone could also hold for a ball that never reached the ground, so a contact
        // is required too.
        EXPECT_FALSE(log->contacts.empty());
        Destroy(ball->Object());
        Step(1);
    }
}

TEST_F(BodyTest, DisabledBodyLeavesTheSimulationAndComesBackWhereItsObjectIs) {
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    ball->SetEnabled(false);
    Step(20);
    // Still at the start height after 20 steps, where an enabled ball would have fallen about 0.82
    // m.
    EXPECT_FLOAT_EQ(ball->Object()->Position().y, 5);
    ball->SetEnabled(true);
    Step(20);
    EXPECT_LT(ball->Object()->Position().y, 4.5f);
}

TEST_F(BodyTest, ChildBodiesWriteTheirWorldPoseUnderAMovingParentBody) {
    Rigidbody* parent = Ball("Parent", {0, 10, 0});
    // The position is local to the parent, which puts the child at (3, 10, 0) in the world.
    SceneObject* childObject = At("Child", {3, 0, 0}, parent->Object());
    auto* child = childObject->AddComponent<Rigidbody>();
    childObject->AddComponent<SphereCollider>();
    child->SetUseGravity(false);
    Step(25);
    // The parent falls; the weightless child stays where the simulation has it, in world space.
    EXPECT_LT(parent->Object()->Position().y, 9);
    // The parent is about 1.27 m lower after 25 steps, so the child's local height has to grow by
    // as much for its world height to stay at 10.
    EXPECT_NEAR(childObject->Position().y, 10, 1e-3f);
    EXPECT_NEAR(childObject->Position().x, 3, 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(BodyTest, NotANumberNeverReachesTheSimulation) {
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    const float nan = std::nanf("");
    // One bad component is enough to spoil a vector, so each call carries a single one, through a
    // different entry point: velocity, force and the object's pose.
    ball->SetVelocity({nan, 0, 0});
    ball->AddForce({0, nan, 0}, ForceMode::Impulse);
    ball->Object()->SetPosition({nan, 0, 0});
    Step(5);
    const Vec3 p = ball->Object()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Five steps fall only about 0.06 m, so any drop below 5 counts. A comparison with a value
    // that is not a number is false, so this would fail for one as well.
    EXPECT_LT(p.y, 5) << "still falls";
    EXPECT_TRUE(logs_.Contains(LogLevel::Warning, "not a number"));
    RaycastHit hit;
    // Queries answer bad input with no hit or an empty list.
    EXPECT_FALSE(Physics::Raycast({{nan, 0, 0}, {0, 1, 0}}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, nan, 0}, 1).empty());
    // The ray climbs from the origin along x = 0 and meets the ball near y = 4.94, so the rejected
    // position did not shift it sideways either.
    EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 1, 0}}, hit)) << "the ball is still where rays find it";
}

}  // namespace
}  // namespace physics_test
