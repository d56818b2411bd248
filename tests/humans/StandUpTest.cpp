// Where a knocked-over human rises. Only once its body has come to rest on something: a body thrown up
// passes a slow instant at the top of its flight, and rising there would leave it standing in the air for
// good (an animated body has no gravity). And on walkable ground: a body that came to rest off it steps
// back onto the nearest walkable point, or it could never walk again. Either way a human stuck out of
// reach would hold back the win.

#include <gtest/gtest.h>

#include "HumansFixture.h"
#include "WalkingHumans.h"
#include "engine/physics/Rigidbody.h"
#include "humans/HumanTrigger.h"
#include "support/Collisions.h"

namespace humans_testing {
namespace {

using namespace engine;
using namespace game;

CollisionInfo Knock() {
    return testing_support::Collision(1);
}

TEST_F(HumansTest, AHumanThrownUpDoesNotRiseAtTheTopOfItsFlight) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    ASSERT_NE(human, nullptr);
    Step(2);
    human->ApplyCollision(Knock());
    // It lies still, so its stand-up routine starts at once; just before the routine may rise, the body
    // is sent straight up so that the top of its flight comes after the least lying time.
    StepSeconds(HumanTrigger::MIN_LYING_TIME - 0.2);
    ASSERT_TRUE(human->IsDamaged());
    Rigidbody* hips = human->HipsTransform()->GetComponent<Rigidbody>();
    ASSERT_FALSE(hips->IsKinematic()) << "a ragdoll";
    for (Rigidbody* body : human->RagdollBodies())
        body->SetVelocity({0, 6, 0});

    // Where the ragdoll's hips were when it rose (rising turns the body back into an animated,
    // kinematic one and puts the hips back on the root).
    double hipsHeightAtRise = -1;
    double lastRagdollHeight = hips->Object()->Position().y;
    for (double t = 0; t < 10 && human->IsDamaged(); t += 1.0 / 60) {
        Step();
        if (!hips->IsKinematic())
            lastRagdollHeight = hips->Object()->Position().y;
        else if (hipsHeightAtRise < 0)
            hipsHeightAtRise = lastRagdollHeight;
    }
    ASSERT_FALSE(human->IsDamaged()) << "never stood up";
    ASSERT_GE(hipsHeightAtRise, 0);
    EXPECT_LT(hipsHeightAtRise, 0.6f) << "rose in the air instead of on the ground";
    EXPECT_LT(human->Object()->Position().y, 0.6f) << "the root stands where the hips lay";
    EXPECT_TRUE(human->IsMoving());
}

TEST_F(HumansTest, AHumanWhoseBodyNeverComesToRestStillRises) {
    BuildLevel();
    Human* human = MakeHuman(HumanType::Human, {0, 0, 0});
    ASSERT_NE(human, nullptr);
    Step(2);
    human->ApplyCollision(Knock());
    Rigidbody* hips = human->HipsTransform()->GetComponent<Rigidbody>();
    double lying = 0;
    // Something keeps shoving the body along the ground.
    while (human->IsDamaged() && lying < 15) {
        if (!hips->IsKinematic())
            hips->SetVelocity({2, 0, 0});
        Step();
        lying += 1.0 / 60;
    }
    EXPECT_FALSE(human->IsDamaged()) << "never stood up";
    // The template's stand-up cooldown is 5 s: the watch starts the rise after it, the rise waits as long.
    EXPECT_LT(lying, 5 + 5 + HumanTrigger::STAND_UP_DELAY + 0.2);
}

TEST_F(WalkingHumansTest, AHumanThatCameToRestOffTheWalkableGroundStepsBackOntoIt) {
    const float edge = kWalkableSize / 2;
    Human* human = MakeHuman(HumanType::Human, {edge - 2, 0, 0});
    ASSERT_NE(human, nullptr);
    Step(2);
    ASSERT_TRUE(human->NavMeshAgent()->IsOnNavMesh());
    human->ApplyCollision(Knock());
    // The body is carried past the edge before it settles there.
    for (Rigidbody* body : human->RagdollBodies())
        body->Object()->SetPosition(body->Object()->Position() + Vec3(6, 0, 0));
    for (double t = 0; t < 10 && human->IsDamaged(); t += 1.0 / 60)
        Step();
    ASSERT_FALSE(human->IsDamaged()) << "never stood up";
    EXPECT_TRUE(human->NavMeshAgent()->IsOnNavMesh());
    EXPECT_LE(human->Object()->Position().x, edge + 0.5f);
    EXPECT_GE(human->Object()->Position().x, edge - 1.5f) << "the nearest walkable point, near the edge";
    ASSERT_TRUE(human->IsMoving());
    const Vec3 rose = human->Object()->Position();
    StepSeconds(2);
    EXPECT_GT(glm::length(human->Object()->Position() - rose), 1.0f) << "walks again";
}

}  // namespace
}  // namespace humans_testing

namespace humans_testing {
namespace {

using namespace engine;
using namespace game;

TEST_F(WalkingHumansTest, AHumanThatRoseHighAboveTheGroundStepsDownOntoIt) {
    Human* human = MakeHuman(HumanType::Human, {2, 0, 0});
    ASSERT_NE(human, nullptr);
    Step(2);
    human->ApplyCollision(testing_support::Collision(1));
    // The body is held still 20 m up (caught at the top of a flight) until it rises there.
    std::vector<std::pair<Rigidbody*, Vec3>> held;
    for (Rigidbody* body : human->RagdollBodies())
        held.emplace_back(body, body->Object()->Position() + Vec3(0, 20, 0));
    for (double t = 0; t < 12 && human->IsDamaged(); t += 1.0 / 60) {
        for (auto& [body, at] : held) {
            if (!body->IsKinematic()) {
                body->Object()->SetPosition(at);
                body->SetVelocity({0, 0, 0});
            }
        }
        Step();
    }
    ASSERT_FALSE(human->IsDamaged()) << "never stood up";
    EXPECT_TRUE(human->NavMeshAgent()->IsOnNavMesh());
    EXPECT_LT(human->Object()->Position().y, 0.6f) << "stands on the ground below, not in the air";
    EXPECT_NEAR(human->Object()->Position().x, 2, 1.5f);
}

}  // namespace
}  // namespace humans_testing
