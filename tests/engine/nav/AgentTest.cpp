// One agent: placement on enabling, walks, remaining distance, warp, stop, and the transform it drives.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavMeshAgent;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class AgentTest : public NavTest {
protected:
    void SetUp() override {
        Ground(Vec3(0), Vec2(40, 40));
        ASSERT_TRUE(Bake().ok);
    }
};

TEST_F(AgentTest, EnablingSnapsToTheNearestMeshPoint) {
    auto* agent = Agent(Vec3(2, 0.6f, 3));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(agent->Object()->Position().y, 0.0f, 0.15f);
    EXPECT_NEAR(agent->Object()->Position().x, 2.0f, 0.01f);
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);  // nowhere to go
    EXPECT_FALSE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(AgentTest, EnabledFarFromTheMeshStaysOffItAndNeverWalks) {
    const Vec3 start(0, 30, 0);
    auto* agent = Agent(start);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vec3(5, 0, 5)));
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
    Step(30);
    EXPECT_EQ(agent->Object()->Position(), start);
    EXPECT_FALSE(agent->Warp(Vec3(100, 0, 0)));
    EXPECT_EQ(agent->Object()->Position(), start);
    // A warp onto the mesh brings it on.
    EXPECT_TRUE(agent->Warp(Vec3(1, 0, 1)));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(Vec3(5, 0, 5)));
}

TEST_F(AgentTest, RemainingDistanceIsUnknownWhilePending) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    EXPECT_TRUE(agent->PathPending());
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
    EXPECT_FALSE(agent->HasPath());
    int frames = 0;
    while (agent->PathPending() && frames < 10) {
        EXPECT_GT(agent->RemainingDistance(), 2.5f);  // never a false "arrived"
        Step();
        ++frames;
    }
    ASSERT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    // Straight across open ground, minus what it has walked since.
    const float walked = glm::length(agent->Object()->Position() - Vec3(-10, 0, 0));
    EXPECT_NEAR(agent->RemainingDistance(), 20.0f - walked, 0.3f);
    EXPECT_NEAR(agent->Destination().x, 10.0f, 0.2f);
}

TEST_F(AgentTest, WalksToTheDestinationAndFacesTheWayItGoes) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    agent->speed = 4.0f;
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    Step(60);
    const auto* o = agent->Object();
    EXPECT_GT(o->Position().x, -8.0f);
    EXPECT_GT(o->Forward().x, 0.95f);  // turned from +z to +x at 120 degrees per second within a second
    EXPECT_LE(glm::length(agent->Velocity()), 4.0f + 1e-3f);
    EXPECT_LE(StepUntilArrived({agent}, 0.1f, 600), 600);
    EXPECT_NEAR(o->Position().x, 10.0f, 0.15f);
}

TEST_F(AgentTest, StoppingDistanceEndsTheWalkEarly) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    agent->stoppingDistance = 2.5f;
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    for (int i = 0; i < 600 && (agent->PathPending() || agent->RemainingDistance() > 2.5f); ++i)
        Step();
    ASSERT_LE(agent->RemainingDistance(), 2.5f);
    Step(120);  // it brakes at its acceleration from full speed: v² / 2a beyond where it stopped walking
    EXPECT_NEAR(agent->Object()->Position().x, 7.5f + 3.5f * 3.5f / (2 * 8.0f), 0.2f);
    EXPECT_LE(agent->RemainingDistance(), 4.0f);
}

TEST_F(AgentTest, DisabledAgentLeavesTheTransformAlone) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    Step(30);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 5)));
    SceneObject* o = agent->Object();
    o->SetPosition(Vec3(3, 5, 3));  // e.g. picked up
    Step(30);
    EXPECT_EQ(o->Position(), Vec3(3, 5, 3));
    // Held too high: enabling leaves it off the mesh. Dropped near the ground: back on.
    agent->SetEnabled(true);
    EXPECT_FALSE(agent->IsOnNavMesh());
    agent->SetEnabled(false);
    o->SetPosition(Vec3(3, 0.5f, 3));
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);  // the old walk is gone
}

TEST_F(AgentTest, WarpMovesAndDropsThePath) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    Step(5);
    ASSERT_TRUE(agent->Warp(Vec3(5, 0.3f, 5)));
    EXPECT_NEAR(agent->Object()->Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(agent->Object()->Position().z, 5.0f, 0.01f);
    EXPECT_FALSE(agent->HasPath());
    Step(30);
    EXPECT_NEAR(agent->Object()->Position().x, 5.0f, 0.05f);
}

TEST_F(AgentTest, StopHaltsAndResumeFinishes) {
    auto* agent = Agent(Vec3(-10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(10, 0, 0)));
    Step(30);
    agent->SetIsStopped(true);
    EXPECT_TRUE(agent->IsStopped());
    Step(60);  // brakes within a second at 8 m/s²
    const Vec3 held = agent->Object()->Position();
    Step(30);
    EXPECT_NEAR(glm::length(agent->Object()->Position() - held), 0.0f, 0.01f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(agent->RemainingDistance(), 5.0f);
    agent->SetIsStopped(false);
    EXPECT_LE(StepUntilArrived({agent}, 0.1f, 900), 900);
}

TEST_F(AgentTest, ADestinationFarFromTheMeshIsRefused) {
    auto* agent = Agent(Vec3(0));
    EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 100)));
    // What a failed sample hands back is refused too, and so is a warp there.
    const engine::NavMeshHit miss = engine::NavMesh::SamplePosition(Vec3(0, 50, 0), 1);
    ASSERT_FALSE(miss.hit);
    EXPECT_FALSE(agent->SetDestination(miss.position));
    EXPECT_FALSE(agent->Warp(miss.position));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // A point a little off the edge is walked to its nearest mesh point.
    ASSERT_TRUE(agent->SetDestination(Vec3(21, 0, 0)));
    EXPECT_NEAR(agent->Destination().x, 19.4f, 0.3f);  // the edge, less the agent radius
}

TEST_F(AgentTest, AgentsMadeBeforeTheBakeArePlacedByIt) {
    Eng().UnloadScene(MainScene());
    Step();
    auto& scene = Eng().CreateScene("Level", 2);
    Eng().SetActiveScene(&scene);
    EXPECT_FALSE(engine::NavMesh::IsBuilt());  // went with the scene it was baked from
    SceneObject* ground = Eng().CreateObject("Ground", nullptr, &scene);
    auto* surface = ground->AddComponent<engine::NavMeshSurface>();
    surface->size = Vec3(20, 1, 20);
    ground->SetPosition(Vec3(0, -0.5f, 0));  // box top at 0
    SceneObject* walker = Eng().CreateObject("Walker", nullptr, &scene);
    walker->SetPosition(Vec3(1, 0, 1));
    auto* agent = walker->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->IsOnNavMesh());
    ASSERT_TRUE(engine::NavMesh::BakeScene(scene).ok);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(Vec3(5, 0, 5)));
    Eng().UnloadScene(scene);
    Step();
    EXPECT_FALSE(engine::NavMesh::IsBuilt());
}

}  // namespace
}  // namespace nav_test
