// Obstacles switched on at run time cut the mesh; agents walk around the cut.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Vec2;
using engine::Vec3;

// A square ring of corridors 4 m wide around a 12 x 12 m hole: [-10, 10]² without [-6, 6]².
class RingTest : public NavTest {
protected:
    void SetUp() override {
        Ground(Vec3(0, 0, 8), Vec2(20, 4));   // north
        Ground(Vec3(0, 0, -8), Vec2(20, 4));  // south
        Ground(Vec3(-8, 0, 0), Vec2(4, 12));  // west
        Ground(Vec3(8, 0, 0), Vec2(4, 12));   // east
        // Shut across the south corridor, switched on later.
        gate_ = Obstacle(Vec3(0, 0.5f, -8), Vec3(1, 2, 6), false);
        ASSERT_TRUE(Bake().ok);
    }
    static bool AllSouth(const std::vector<Vec3>& points) {
        for (const Vec3& p : points)
            if (p.z > 0)
                return false;
        return true;
    }
    engine::NavMeshObstacle* gate_ = nullptr;
    const Vec3 from_{-8, 0, -4};
    const Vec3 to_{8, 0, -4};
};

TEST_F(RingTest, TheShortWayIsSouthUntilTheGateCloses) {
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(from_, to_, corners));
    EXPECT_TRUE(AllSouth(corners));

    gate_->Object()->SetActive(true);
    EXPECT_TRUE(gate_->IsCarved());
    Step();  // the cut tiles are rebuilt in the frame
    ASSERT_TRUE(NavMesh::CalculatePath(from_, to_, corners));
    EXPECT_FALSE(AllSouth(corners));
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, -8), 0.5f).hit);

    gate_->Object()->SetActive(false);
    EXPECT_FALSE(gate_->IsCarved());
    Step();
    ASSERT_TRUE(NavMesh::CalculatePath(from_, to_, corners));
    EXPECT_TRUE(AllSouth(corners));
}

TEST_F(RingTest, WalkingAgentsAreReroutedNorth) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        auto* a = Agent(from_ + Vec3(0, 0, -1.2f * i), "Walker" + std::to_string(i));
        a->stoppingDistance = 0.3f;
        // The first to come down the east side takes the farthest place, so none waits behind another.
        ASSERT_TRUE(a->SetDestination(to_ + Vec3(0, 0, -1.5f * (2 - i))));
        agents.push_back(a);
    }
    Step(30);  // under way toward the south-west corner
    gate_->Object()->SetActive(true);
    float northmost = -100;
    bool crossedGate = false;
    for (int frame = 0; frame < 1800; ++frame) {
        Step();
        bool all = true;
        for (auto* a : agents) {
            const Vec3 p = a->Object()->Position();
            northmost = std::max(northmost, p.z);
            crossedGate = crossedGate || (p.z < -5.5f && std::abs(p.x) < 0.5f);
            all = all && Arrived(*a, 0.6f);
        }
        if (all)
            break;
    }
    for (auto* a : agents)
        EXPECT_TRUE(Arrived(*a, 0.6f))
            << a->Object()->Name() << " at " << a->Object()->Position().x << "," << a->Object()->Position().z
            << " remaining " << a->RemainingDistance() << " on " << a->IsOnNavMesh() << " pending "
            << a->PathPending() << " dest " << a->Destination().x << "," << a->Destination().z;
    EXPECT_GT(northmost, 6.0f);
    EXPECT_FALSE(crossedGate);
}

TEST_F(RingTest, AMovingObstacleCutsOnlyOnceItStandsStill) {
    gate_->Object()->SetPosition(Vec3(0, 0.5f, 8));  // over the north corridor
    gate_->Object()->SetActive(true);
    Step();
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 8), 0.5f).hit);
    // Flung along the corridor: no cut while it flies, one where it lands once still for half a second.
    for (int i = 0; i < 10; ++i) {
        gate_->Object()->SetPosition(Vec3(-8, 0.5f, 3) + Vec3(0, 0, -0.5f * i));
        Step();
        EXPECT_FALSE(gate_->IsCarved());
    }
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0, 0, 8), 0.5f).hit);
    Step(40);
    EXPECT_TRUE(gate_->IsCarved());
    Step();
    EXPECT_FALSE(NavMesh::SamplePosition(gate_->Object()->Position(), 0.5f).hit);
}

TEST_F(RingTest, AFelledTrunkCutsItsLengthOnTheGround) {
    // A 6 m trunk, upright in its own space, lying along x across the north corridor.
    auto* trunk = Obstacle(Vec3(0, 0.25f, 8), Vec3(0.5f, 6, 0.5f), false);
    trunk->Object()->SetEulerAngles(Vec3(0, 0, 90));
    trunk->Object()->SetActive(true);
    Step();
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(2.5f, 0, 8), 0.3f).hit);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(-2.5f, 0, 8), 0.3f).hit);
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(4.5f, 0, 8), 0.3f).hit);
}

struct BoxCase {
    const char* what;
    Vec3 euler;
    Vec3 size;
    Vec3 halfExtents;  // along the box's turned x, up, along its turned z
    float yawDegrees;
};

TEST_F(NavTest, ObstacleBoxesInWorldSpace) {
    const BoxCase cases[] = {
        {"upright", Vec3(0), Vec3(2, 4, 6), Vec3(1, 2, 3), 0},
        {"turned a quarter", Vec3(0, 90, 0), Vec3(2, 4, 6), Vec3(1, 2, 3), 90},
        {"turned, longest side across", Vec3(0, 30, 0), Vec3(6, 4, 2), Vec3(1, 2, 3), 120},
        {"lying on its side", Vec3(0, 0, 90), Vec3(0.5f, 6, 0.5f), Vec3(0.25f, 0.25f, 3), -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* ob = Obstacle(Vec3(1, 2, 3), c.size);
        ob->Object()->SetEulerAngles(c.euler);
        const engine::NavObstacleBox box = ob->WorldBox();
        EXPECT_NEAR(glm::length(box.center - Vec3(1, 2, 3)), 0.0f, 1e-4f);
        EXPECT_NEAR(box.halfExtents.x, c.halfExtents.x, 1e-3f);
        EXPECT_NEAR(box.halfExtents.y, c.halfExtents.y, 1e-3f);
        EXPECT_NEAR(box.halfExtents.z, c.halfExtents.z, 1e-3f);
        // A box turned by half a turn is the same box.
        const float yaw = glm::degrees(box.yawRadians);
        EXPECT_NEAR(std::remainder(yaw - c.yawDegrees, 180.0f), 0.0f, 0.05f);
    }
}

}  // namespace
}  // namespace nav_test
