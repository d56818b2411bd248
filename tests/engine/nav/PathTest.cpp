// Paths on the baked mesh: around a box obstacle present at bake time.

#include <gtest/gtest.h>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavMesh;
using engine::Vec2;
using engine::Vec3;

float Length(const std::vector<Vec3>& corners) {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

// True when some point of the polyline lies inside the box (x, z) of half size `h` around `c`.
bool CrossesBox(const std::vector<Vec3>& corners, Vec2 c, Vec2 h) {
    for (size_t i = 1; i < corners.size(); ++i) {
        for (int s = 0; s <= 100; ++s) {
            const Vec3 p = glm::mix(corners[i - 1], corners[i], s / 100.0f);
            if (std::abs(p.x - c.x) < h.x && std::abs(p.z - c.y) < h.y)
                return true;
        }
    }
    return false;
}

class PathTest : public NavTest {};

TEST_F(PathTest, StraightAcrossOpenGround) {
    Ground(Vec3(0), Vec2(20, 20));
    ASSERT_TRUE(Bake().ok);
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0), corners));
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(Length(corners), 16.0f, 0.3f);
}

TEST_F(PathTest, GoesAroundABoxObstacle) {
    Ground(Vec3(0), Vec2(20, 20));
    Obstacle(Vec3(0, 0.5f, 0), Vec3(4, 2, 4));
    ASSERT_TRUE(Bake().ok);

    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath(Vec3(-8, 0, 0), Vec3(8, 0, 0.5f), corners));
    EXPECT_GT(corners.size(), 2u);
    EXPECT_FALSE(CrossesBox(corners, Vec2(0, 0), Vec2(2, 2)));
    // Around the box grown by the agent radius (half size 2.5): two legs to a corner and one side.
    const float around = 2 * std::sqrt(5.5f * 5.5f + 2.5f * 2.5f) + 5.0f;
    EXPECT_NEAR(Length(corners), around, 0.8f);
    // The obstacle's own ground is no longer on the mesh.
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 0, 0), 1.0f).hit);
}

TEST_F(PathTest, AnAgentWalksAroundTheBox) {
    Ground(Vec3(0), Vec2(20, 20));
    Obstacle(Vec3(0, 0.5f, 0), Vec3(4, 2, 4));
    ASSERT_TRUE(Bake().ok);
    auto* agent = Agent(Vec3(-8, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vec3(8, 0, 0)));
    std::vector<Vec3> trail;
    for (int frame = 0; frame < 900 && !Arrived(*agent, 0.1f); ++frame) {
        Step();
        trail.push_back(agent->Object()->Position());
    }
    EXPECT_TRUE(Arrived(*agent, 0.1f));
    EXPECT_FALSE(CrossesBox(trail, Vec2(0, 0), Vec2(2.4f, 2.4f)));
}

TEST_F(PathTest, UnreachableGoalHasNoCompletePath) {
    Ground(Vec3(0), Vec2(10, 10));
    Ground(Vec3(30, 0, 0), Vec2(10, 10));
    ASSERT_TRUE(Bake().ok);
    std::vector<Vec3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath(Vec3(0), Vec3(30, 0, 0), corners));
    EXPECT_FALSE(NavMesh::CalculatePath(Vec3(0), Vec3(100, 0, 0), corners));
}

}  // namespace
}  // namespace nav_test
