// Sampling: the nearest mesh point within a radius, or nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavAreas;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vec2;
using engine::Vec3;

// 20 x 20 m of ground at height 1; the agent radius (0.5 by default) is kept clear of its edges.
class SampleTest : public NavTest {
protected:
    void SetUp() override {
        Ground(Vec3(0, 1, 0), Vec2(20, 20));
        ASSERT_TRUE(Bake().ok);
    }
};

TEST_F(SampleTest, NoMeshFindsNothing) {
    NavMesh::BakeScene(MainScene());  // a second bake of the same ground is harmless
    engine::NavWorld::For(Eng())->ClearMesh();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 1, 0), 5).hit);
}

struct SampleCase {
    const char* what;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // when found
};

TEST_F(SampleTest, NearestPointWithinTheRadius) {
    const SampleCase cases[] = {
        {"on the ground", Vec3(3, 1, -2), 0.5f, true, Vec3(3, 1, -2)},
        {"above the ground", Vec3(3, 2.5f, 4), 2.0f, true, Vec3(3, 1, 4)},
        {"too far above", Vec3(3, 4, 4), 2.0f, false, {}},
        {"beside the edge", Vec3(11, 1, 0), 2.0f, true, Vec3(9.4f, 1, 0)},
        {"beyond the edge", Vec3(13, 1, 0), 2.0f, false, {}},
        {"small radius on the ground", Vec3(0, 1, 0), 0.2f, true, Vec3(0, 1, 0)},
        {"negative radius", Vec3(0, 1, 0), -1.0f, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshHit hit = NavMesh::SamplePosition(c.point, c.maxDistance, NavAreas::kAllAreas);
        ASSERT_EQ(hit.hit, c.found);
        if (!c.found) {
            EXPECT_TRUE(std::isinf(hit.distance));
            EXPECT_TRUE(std::isinf(hit.position.x));
            continue;
        }
        // The mesh stands within a cell (0.2 m) and a height step (0.1 m) of the geometry; its edges are
        // the agent radius rounded up to whole cells (0.6 m) in from the ground's, and then simplified.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance + 1e-4f);
        EXPECT_EQ(hit.area, NavAreas::kWalkable);
    }
}

TEST_F(SampleTest, AreaMaskLeavesOutOtherAreas) {
    Ground(Vec3(40, 1, 0), Vec2(10, 10), 3);
    ASSERT_TRUE(Bake().ok);
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(40, 1, 0), 1, 1 << 3).hit);
    EXPECT_EQ(NavMesh::SamplePosition(Vec3(40, 1, 0), 1).area, 3);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(40, 1, 0), 1, 1 << 0).hit);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 1, 0), 1, 1 << 3).hit);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 1, 0), 1, 0).hit);
}

TEST_F(SampleTest, NonFiniteInputFindsNothing) {
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(NAN, 1, 0), 5).hit);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(0, 1, 0), NAN).hit);
}

}  // namespace
}  // namespace nav_test
