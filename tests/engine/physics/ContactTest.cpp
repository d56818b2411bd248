// Enter events: once per newly touching pair, to the collider's object and the body's object; triggers
// with at least one body; the layer matrix; delivery that stops at objects destroyed or deactivated.

#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Brings bodies together by dropping, launching or repositioning them, then compares the names
// gathered by ContactLog components with the expected ones. A log on an object records the other
// side's name for solid contacts and triggers separately, and keeps the details of solid contacts.
// Events arrive while the simulation steps, so each test sets up its scene and logs, steps, and
// then reads. Some tests also act from inside a log's callback, to change the scene in the middle
// of delivery.
class ContactTest : public PhysicsTest {
protected:
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(ContactTest, EachSideIsToldOncePerNewlyTouchingPair) {
    SceneObject* ground = Ground();
    ContactLog* groundLog = Log(ground);
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ContactLog* ballLog = Log(ball->Object());
    Step(100);  // falls, lands, rests
    // Has to hold before going on, since details[0] is read below and would not exist without a
    // logged contact.
    ASSERT_EQ(ballLog->contacts, std::vector<std::string>{"Ground"});
    EXPECT_EQ(groundLog->contacts, std::vector<std::string>{"Ball"});

    const Contact& c = ballLog->details[0];
    EXPECT_EQ(c.object, ground);
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    // The ground is a collider without a Rigidbody, so there is no body to name on that side.
    EXPECT_EQ(c.body, nullptr);
    EXPECT_EQ(c.thisCollider, ball->Object()->GetComponent<Collider>());
    ASSERT_GT(c.ContactCount(), 0u);
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.05f);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3f) << "points from the other side towards this one";
    // The ball's centre falls from y 2 to 0.5, and 1.5 units under a gravity of 9.81 give about
    // 5.4, well past the limit of 3. The value has to be the speed before the impact, as the ball
    // is stopped afterwards.
    EXPECT_LT(c.relativeVelocity.y, -3) << "landing speed";
    EXPECT_NEAR(groundLog->details[0].GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(groundLog->details[0].body, ball);

    // Lifted off and dropped again: a new pair, a new event.
    ball->Object()->SetPosition({0, 2, 0});
    ball->SetVelocity(Vec3(0));
    Step(100);
    EXPECT_EQ(ballLog->contacts.size(), 2u);
    EXPECT_EQ(groundLog->contacts.size(), 2u);
}

TEST_F(ContactTest, WakingFromSleepDoesNotRepeatAnEnter) {
    Ground();
    Rigidbody* bottom = Crate("Bottom", {0, 0.5f, 0});
    ContactLog* log = Log(bottom->Object());
    Step(200);
    // Without real sleep here the wake-ups below would prove nothing about repeated events.
    ASSERT_TRUE(bottom->IsSleeping());
    ASSERT_EQ(log->contacts, std::vector<std::string>{"Ground"});
    Crate("Top", {0, 2, 0});
    Step(100);
    EXPECT_EQ(log->contacts, (std::vector<std::string>{"Ground", "Top"}));
    bottom->WakeUp();
    Step(5);
    EXPECT_EQ(log->contacts.size(), 2u);
}

TEST_F(ContactTest, ColliderOnAChildTellsItsOwnObjectAndTheBodysObject) {
    Ground();
    SceneObject* ship = At("Ship", {0, 2, 0});
    // The ship has a body but no collider of its own; the box on its child is what gives it a
    // shape.
    auto* body = ship->AddComponent<Rigidbody>();
    SceneObject* hull = At("Hull", {0, -0.5f, 0}, ship);
    hull->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 2});
    ContactLog* shipLog = Log(ship);
    ContactLog* hullLog = Log(hull);
    Step(100);
    EXPECT_EQ(shipLog->contacts, std::vector<std::string>{"Ground"});
    EXPECT_EQ(hullLog->contacts, std::vector<std::string>{"Ground"});
    EXPECT_EQ(hull->GetComponent<Collider>()->AttachedRigidbody(), body);
    // The child sits 0.5 below the ship and its box reaches another 0.25 down, so the ship rests
    // at 0.75.
    EXPECT_NEAR(ship->Position().y, 0.75f, 0.03f) << "rests on the child's box";
}

TEST_F(ContactTest, TwoCollidersOfOneBodyMakeTwoPairs) {
    Ground();
    SceneObject* cart = At("Cart", {0, 1, 0});
    cart->AddComponent<Rigidbody>();
    At("WheelL", {-1, -0.5f, 0}, cart)->AddComponent<SphereCollider>();
    At("WheelR", {1, -0.5f, 0}, cart)->AddComponent<SphereCollider>();
    ContactLog* log = Log(cart);
    Step(100);
    // Pairs are counted per collider, not per object, so two wheels on the same ground give the
    // cart the same name twice.
    EXPECT_EQ(log->contacts, (std::vector<std::string>{"Ground", "Ground"}));
}

TEST_F(ContactTest, TriggerBetweenTwoKinematicBodiesReportsToBoth) {
    Rigidbody* a = Crate("A", {0, 0, 0});
    a->SetKinematic(true);
    a->Object()->GetComponent<BoxCollider>()->SetTrigger(true);
    Rigidbody* b = Crate("B", {3, 0, 0});
    b->SetKinematic(true);
    ContactLog* logA = Log(a->Object());
    ContactLog* logB = Log(b->Object());
    Step(2);
    EXPECT_TRUE(logA->triggers.empty());
    // Moving B from x 3 to 0.5 turns a gap of 2 between the unit boxes into an overlap of half a
    // box.
    b->Object()->SetPosition({0.5f, 0, 0});
    Step(3);
    EXPECT_EQ(logA->triggers, std::vector<std::string>{"B"});
    EXPECT_EQ(logB->triggers, std::vector<std::string>{"A"});
    EXPECT_TRUE(logA->contacts.empty());
}

TEST_F(ContactTest, SolidContactNeedsADynamicSideAndATriggerNeedsABody) {
    // Kinematic against static, solid: nothing.
    Rigidbody* k = Crate("Kinematic", {0, 0, 0});
    k->SetKinematic(true);
    // Overlaps the kinematic box by half, so the missing event comes from the kind of bodies and
    // not from distance.
    BoxCollider* wall = StaticBox("Wall", {0.5f, 0, 0}, Vec3(1));
    // Static trigger against static box: nothing.
    BoxCollider* zone = StaticBox("Zone", {10, 0, 0}, Vec3(1));
    zone->SetTrigger(true);
    StaticBox("Rock", {10.5f, 0, 0}, Vec3(1));
    ContactLog* kLog = Log(k->Object());
    ContactLog* wallLog = Log(wall->Object());
    ContactLog* zoneLog = Log(zone->Object());
    Step(5);
    EXPECT_TRUE(kLog->contacts.empty());
    EXPECT_TRUE(wallLog->contacts.empty());
    EXPECT_TRUE(zoneLog->triggers.empty());
    // A kinematic body entering the static trigger does report.
    k->Object()->SetPosition({10, 0, 1});
    // The unit boxes now meet face to face at z 0.5, so touching is enough for the trigger to
    // report.
    Step(2);
    EXPECT_EQ(zoneLog->triggers, std::vector<std::string>{"Kinematic"});
    EXPECT_EQ(kLog->triggers, std::vector<std::string>{"Zone"});
}

TEST_F(ContactTest, DynamicBodyLandingOnAKinematicOneTellsBoth) {
    Rigidbody* platform = Crate("Platform", {0, 0, 0}, {4, 1, 4});
    platform->SetKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ContactLog* platformLog = Log(platform->Object());
    ContactLog* ballLog = Log(ball->Object());
    Step(100);
    EXPECT_EQ(platformLog->contacts, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballLog->contacts, std::vector<std::string>{"Platform"});
    // A kinematic platform still has a Rigidbody, so the contact names it, whereas a static
    // collider leaves this null.
    EXPECT_EQ(ballLog->details[0].body, platform);
}

TEST_F(ContactTest, TriggerOnABodyMovesWithItAndIgnoresItsOwnBody) {
    SceneObject* zoneObject = At("Zone", {0, 0, 0});
    zoneObject->AddComponent<BoxCollider>()->SetTrigger(true);
    Rigidbody* carrier = Ball("Carrier", {0, 5, 0});
    // Keeps the carrier hovering above the zone, so that the first steps can bring up nothing but
    // its own sensor.
    carrier->SetUseGravity(false);
    SceneObject* sensor = At("Sensor", {0, 0, 0}, carrier->Object());
    sensor->AddComponent<SphereCollider>()->SetTrigger(true);
    ContactLog* sensorLog = Log(sensor);
    ContactLog* carrierLog = Log(carrier->Object());
    Step(3);
    EXPECT_TRUE(sensorLog->triggers.empty()) << "not told about its own body";
    carrier->SetVelocity({0, -5, 0});
    Step(50);
    EXPECT_EQ(Count(sensorLog->triggers, "Zone"), 1);
    // The sensor's event goes to the sensor and also to the carrier, which adds the one from its
    // own sphere.
    EXPECT_EQ(Count(carrierLog->triggers, "Zone"), 2) << "its own sphere and the sensor riding on it";
}

TEST_F(ContactTest, MatrixEntryTurnedOffMeansNoContact) {
    Eng().MutableProject().SetLayersCollide(8, 9, false);
    SceneObject* ground = Ground(9);
    ContactLog* groundLog = Log(ground);
    Rigidbody* ghost = Ball("Ghost", {0, 2, 0});
    ghost->Object()->SetLayer(8);
    // Serves as the control: its layer still collides with layer 9, so the ghost's fall is due to
    // the one matrix entry and not to a faulty ground.
    Rigidbody* solid = Ball("Solid", {5, 2, 0});
    Step(100);
    EXPECT_EQ(groundLog->contacts, std::vector<std::string>{"Solid"});
    EXPECT_LT(ghost->Object()->Position().y, -5) << "fell through";
    EXPECT_NEAR(solid->Object()->Position().y, 0.5f, 0.03f);
}

TEST_F(ContactTest, ChangingTheLayerOfASubtreeChangesWhatItTouches) {
    Eng().MutableProject().SetLayersCollide(8, 9, false);
    Ground(9);
    SceneObject* ship = At("Ship", {0, 2, 0});
    ship->AddComponent<Rigidbody>();
    At("Hull", {0, 0, 0}, ship)->AddComponent<BoxCollider>();
    Step(100);
    ASSERT_NEAR(ship->Position().y, 0.5f, 0.03f);
    // The collider sits on the child, so the new layer has to reach the hull as well as the ship.
    // No WakeUp follows, so the change itself must set the resting ship moving, even if it has
    // gone to sleep.
    ship->SetLayerRecursive(8);
    Step(50);
    EXPECT_LT(ship->Position().y, -1);
}

TEST_F(ContactTest, ObjectDeactivatedDuringDeliveryGetsNoFurtherEvents) {
    // The two boxes leave a gap from x -0.1 to 0.1. A ball of radius 0.3 falling along the middle
    // cannot pass and meets both edges in the same step, which makes two pairs begin together.
    StaticBox("Left", {-0.6f, 0, 0}, Vec3(1));
    StaticBox("Right", {0.6f, 0, 0}, Vec3(1));
    Rigidbody* ball = Ball("Ball", {0, 2, 0}, 0.3f);
    ContactLog* first = Log(ball->Object());
    ContactLog* second = Log(ball->Object());
    first->onContact = [&](const Contact&) {
        ball->Object()->SetActive(false);
    };
    Step(100);
    EXPECT_EQ(first->contacts.size(), 1u) << "two pairs began together; the second never reached it";
    EXPECT_TRUE(second->contacts.empty()) << "not even the next component on the same object";
}

TEST_F(ContactTest, DestroyedDuringDeliveryGetsNoFurtherEvents) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    // Handles keep the components' records readable after the object is gone.
    Handle<ContactLog> first = Log(ball->Object());
    Handle<ContactLog> second = Log(ball->Object());
    SceneObject* ballObject = ball->Object();
    // The object is destroyed from within a callback of its own component, so delivery has to
    // notice this before it goes on to the second log.
    first->onContact = [ballObject](const Contact&) {
        Destroy(ballObject);
    };
    Step(100);
    EXPECT_EQ(first.Peek()->contacts.size(), 1u);
    EXPECT_TRUE(second.Peek()->contacts.empty());
}

TEST_F(ContactTest, DisabledColliderStopsTouchingAndTouchesAnewWhenEnabled) {
    Ground();
    Rigidbody* box = Crate("Box", {0, 0.5f, 0});
    // Without gravity the box stays where it is while its collider is off, so it is in the same
    // touching position when the collider returns.
    box->SetUseGravity(false);
    ContactLog* log = Log(box->Object());
    Step(5);
    ASSERT_EQ(log->contacts.size(), 1u);
    auto* collider = box->Object()->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    // Steps taken with the collider off let the old pair end, so that enabling it begins a new
    // one.
    Step(2);
    collider->SetEnabled(true);
    Step(2);
    EXPECT_EQ(log->contacts.size(), 2u);
}

}  // namespace
}  // namespace physics_test
