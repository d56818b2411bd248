// Collider shapes: closest points against their geometry, trigger switching at run time, and the class
// names data files use.

#include "PhysicsFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Registration.h"

namespace physics_test {
namespace {

// Puts colliders into small scenes and compares closest points, resting places and logged events
// with values worked out by hand. The closest-point tests ask right after setup without a step, so
// size, scale and rotation have to count at once. The resting tests step until bodies settle, and
// two of them change a collider midway and step again. The last test needs no simulation, just a
// registry it fills itself.
class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ClosestPointsLieOnEachShape) {
    SceneObject* o = At("Shapes", {10, 0, 0});
    o->SetLocalScale({2, 2, 2});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 3});  // scaled: 2 x 4 x 6
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);  // scaled: 1
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);  // scaled: radius 1, segment from y -2 to 2
    // The box reaches from x 9 to 11, y -2 to 2 and z -3 to 3, so {10, 10, 10} is clamped to {10,
    // 2, 3}. The capsule's top is its segment end at y 2 plus radius 1, which gives y 3.
    struct Case {
        Collider* collider;
        Vec3 query;
        Vec3 expected;
    } cases[] = {
        {box, {20, 0, 0}, {11, 0, 0}},       {box, {10, 10, 10}, {10, 2, 3}},
        {box, {10.5f, 0, 0}, {10.5f, 0, 0}},  // inside: the point itself
        {sphere, {10, 5, 0}, {10, 1, 0}},    {capsule, {10, 10, 0}, {10, 3, 0}},
        {capsule, {15, 1, 0}, {11, 1, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 p = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(glm::length(p - c.expected), 0, 1e-4f) << c.collider->ClassName();
    }
}

// Spheres meet boxes through Bullet's exact sphere-box test: resting on one, pushed out of one, and
// resting on a box that itself rests on the ground.
TEST_F(ColliderTest, ASphereRestsOnABoxAndIsPushedOutOfOne) {
    Ground();
    Rigidbody* dropped = Ball("Dropped", {-10, 2, 0});
    Rigidbody* sunk = Ball("Sunk", {0, -0.2f, 0});  // its centre inside the ground
    Crate("Crate", {10, 0.5f, 0}, Vec3(1), 5);
    Rigidbody* stacked = Ball("Stacked", {10, 2, 0}, 0.4f);
    Step(150);
    struct Case {
        Rigidbody* ball;
        // Stacked ends at 1.4: the crate's top at y 1 plus the ball's radius of 0.4.
        Vec3 rest;
    } cases[] = {{dropped, {-10, 0.5f, 0}}, {sunk, {0, 0.5f, 0}}, {stacked, {10, 1.4f, 0}}};
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::length(c.ball->Position() - c.rest), 0, 0.04f) << c.ball->Object()->Name();
        EXPECT_LT(glm::length(c.ball->Velocity()), 0.05f) << c.ball->Object()->Name();
    }
}

TEST_F(ColliderTest, RotatedBoxClosestPointFollowsTheRotation) {
    SceneObject* o = At("Box", {0, 0, 0});
    o->SetEulerAngles({0, 90, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 1});  // long along world z once turned
    // The quarter turn swaps the extents: half of 4 now lies along z, giving 2, and half of 1
    // along x, giving 0.5.
    EXPECT_NEAR(box->ClosestPoint({0, 0, 10}).z, 2, 1e-4f);
    EXPECT_NEAR(box->ClosestPoint({10, 0, 0}).x, 0.5f, 1e-4f);
}

TEST_F(ColliderTest, SolidTurnedTriggerLetsBodiesThroughAndReports) {
    BoxCollider* floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox("Basement", {0, -5.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ContactLog* log = Log(ball->Object());
    Step(100);
    ASSERT_NEAR(ball->Object()->Position().y, 0.5f, 0.03f);
    floor->SetTrigger(true);
    // A ball at rest may have gone to sleep, and a sleeping body would stay in place although the
    // floor no longer holds it.
    ball->WakeUp();
    Step(100);
    EXPECT_NEAR(ball->Object()->Position().y, -4.5f, 0.05f);
    EXPECT_EQ(log->triggers, std::vector<std::string>{"Floor"});
    EXPECT_EQ(log->contacts, (std::vector<std::string>{"Floor", "Basement"}));
}

TEST_F(ColliderTest, SizeChangedAtRunTimeReshapesTheBody) {
    Ground();
    Rigidbody* box = Crate("Box", {0, 0.5f, 0});
    Step(50);
    // The box grows about its centre, so it now reaches from y -1 to 2, one unit into the ground,
    // and has to be pushed up to half its height, 1.5.
    box->Object()->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
    box->WakeUp();
    Step(100);
    EXPECT_NEAR(box->Object()->Position().y, 1.5f, 0.05f);
}

TEST(PhysicsRegistrationTest, DataNamesMakeTheComponentsAndKnowTheirBases) {
    ClassRegistry registry;
    RegisterPhysicsClasses(registry);
    for (std::string_view name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                                  "MeshCollider", "FixedJoint", "CharacterJoint"}) {
        auto component = registry.CreateComponent(name);
        // Stops the test on null, because the next check dereferences the component.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->ClassName(), name);
    }
    EXPECT_TRUE(registry.IsA("CapsuleCollider", "Collider"));
    EXPECT_TRUE(registry.IsA("CharacterJoint", "Joint"));
    EXPECT_FALSE(registry.IsA("Rigidbody", "Collider"));
    EXPECT_EQ(registry.CreateComponent("Collider"), nullptr) << "abstract";
}

}  // namespace
}  // namespace physics_test
