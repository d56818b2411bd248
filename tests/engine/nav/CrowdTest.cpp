// Many agents in one crowd.

#include <gtest/gtest.h>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavMeshAgent;
using engine::Vec2;
using engine::Vec3;

class CrowdTest : public NavTest {};

TEST_F(CrowdTest, TwentyAgentsCrossingEachOtherAllArrive) {
    Ground(Vec3(0), Vec2(40, 40));
    ASSERT_TRUE(Bake().ok);
    // Two files of ten walking through each other to the opposite side.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        const float side = i < 10 ? -1.0f : 1.0f;
        const float z = -9.0f + 2.0f * (i % 10);
        auto* a = Agent(Vec3(12 * side, 0, z), "Agent" + std::to_string(i));
        a->stoppingDistance = 0.3f;
        ASSERT_TRUE(a->IsOnNavMesh());
        agents.push_back(a);
    }
    Step();
    for (size_t i = 0; i < agents.size(); ++i) {
        const Vec3 p = agents[i]->Object()->Position();
        ASSERT_TRUE(agents[i]->SetDestination(Vec3(-p.x, 0, p.z)));
    }
    // 24 m at 3.5 m/s is about 7 s (420 frames); crowding may slow them, but not by four times.
    const int frames = StepUntilArrived(agents, 0.6f, 1800);
    EXPECT_LE(frames, 1800);
    RecordProperty("frames", frames);
    for (auto* a : agents) {
        EXPECT_NEAR(glm::length(a->Object()->Position() - a->Destination()), 0.0f, 0.6f)
            << a->Object()->Name();
    }
}

TEST_F(CrowdTest, TheCrowdGrowsPastItsFirstCapacity) {
    Ground(Vec3(0), Vec2(60, 60));
    ASSERT_TRUE(Bake().ok);
    auto world = engine::NavWorld::For(Eng());
    const int first = world->CrowdCapacity();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < first + 10; ++i)
        agents.push_back(Agent(Vec3(-25 + (i % 25) * 2.0f, 0, -25 + (i / 25) * 2.0f)));
    EXPECT_GT(world->CrowdCapacity(), first);
    EXPECT_EQ(world->AgentsOnMesh(), agents.size());
    for (auto* a : agents)
        EXPECT_TRUE(a->IsOnNavMesh());
}

}  // namespace
}  // namespace nav_test
