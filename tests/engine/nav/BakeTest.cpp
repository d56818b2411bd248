// What the bake makes of its input: the project's agent settings decide what is walkable; bad input is
// refused with a reason.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::NavBakeSettings;
using engine::NavGeometry;
using engine::NavMesh;
using engine::NavMeshData;
using engine::Vec2;
using engine::Vec3;

class BakeTest : public NavTest {};

TEST_F(BakeTest, ASceneWithoutSurfacesLeavesTheMeshAsItIs) {
    Ground(Vec3(0), Vec2(10, 10));
    ASSERT_TRUE(Bake().ok);
    auto& other = Eng().CreateScene("Empty");
    const auto report = NavMesh::BakeScene(other);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.error, "no walkable surfaces");
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0), 0.5f).hit);
}

TEST_F(BakeTest, DisabledSurfacesAreLeftOut) {
    Ground(Vec3(0), Vec2(10, 10));
    Ground(Vec3(30, 0, 0), Vec2(10, 10))->SetEnabled(false);
    ASSERT_TRUE(Bake().ok);
    EXPECT_FALSE(NavMesh::SamplePosition(Vec3(30, 0, 0), 0.5f).hit);
}

struct BadInput {
    const char* what;
    NavBakeSettings settings;
    NavGeometry geometry;
};

TEST_F(BakeTest, BadInputIsRefusedWithAReason) {
    NavGeometry plane;
    plane.AddPlane(engine::Mat4(1), Vec3(0), Vec2(10, 10));
    NavGeometry nonFinite = plane;
    nonFinite.vertices[0].x = NAN;
    NavGeometry badIndex = plane;
    badIndex.indices[1] = 99;
    NavGeometry noAreas = plane;
    noAreas.areas.clear();
    auto with = [](auto change) {
        NavBakeSettings s;
        change(s);
        return s;
    };
    const BadInput cases[] = {
        {"no geometry", {}, {}},
        {"zero cell size", with([](auto& s) { s.cellSize = 0; }), plane},
        {"negative cell height", with([](auto& s) { s.cellHeight = -1; }), plane},
        {"no agent height", with([](auto& s) { s.agentHeight = 0; }), plane},
        {"NaN radius", with([](auto& s) { s.agentRadius = NAN; }), plane},
        {"non-finite vertex", {}, nonFinite},
        {"index out of range", {}, badIndex},
        {"areas missing", {}, noAreas},
        {"cells too small for the level", with([](auto& s) { s.cellSize = 0.0005f; }), plane},
        {"agent wider than the ground", with([](auto& s) { s.agentRadius = 6; }), plane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavBuildReport report;
        EXPECT_EQ(NavMeshData::Build(c.geometry, c.settings, {.useCache = false}, &report), nullptr);
        EXPECT_FALSE(report.ok);
        EXPECT_FALSE(report.error.empty());
    }
}

// A ramp of the given slope rising along +x from a flat landing; walkable only up to the maximum slope.
TEST_F(BakeTest, SlopesSteeperThanTheMaximumAreNotWalked) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{70, false}}) {
        SCOPED_TRACE(c.degrees);
        NavGeometry g;
        const float run = 3.0f, rise = run * std::tan(c.degrees * engine::math::kDeg2Rad);
        g.AddTriangle(Vec3(0, 0, -3), Vec3(0, 0, 3), Vec3(run, rise, 3));
        g.AddTriangle(Vec3(0, 0, -3), Vec3(run, rise, 3), Vec3(run, rise, -3));
        g.AddPlane(engine::Mat4(1), Vec3(-5, 0, 0), Vec2(10, 6));  // landing
        const auto mesh = NavMeshData::Build(g, NavBakeSettings{}, {.useCache = false});
        ASSERT_NE(mesh, nullptr);
        engine::NavMeshHit hit;
        const Vec3 onRamp(run / 2, rise / 2, 0);
        EXPECT_EQ(mesh->SamplePosition(onRamp, 0.3f, -1, hit), c.walkable);
        // Walked at the ramp's own height (within a height step), not at one blended with the landing's.
        if (c.walkable)
            EXPECT_NEAR(hit.position.y, rise / 2, 0.15f);
        // The landing's corners along the foot of the ramp share the ramp's first cell, a step up.
        ASSERT_TRUE(mesh->SamplePosition(Vec3(-3, 0, 0), 0.3f, -1, hit));
        EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    }
}

// Steps up to the maximum climb join the ground below; higher ones stand apart.
TEST_F(BakeTest, StepsWithinTheClimbAreJoined) {
    for (const auto& [height, joined] : {std::pair{0.3f, true}, std::pair{0.8f, false}}) {
        SCOPED_TRACE(height);
        NavGeometry g;
        g.AddPlane(engine::Mat4(1), Vec3(0), Vec2(20, 10));
        g.AddBox(engine::Mat4(1), Vec3(5, height / 2, 0), Vec3(6, height, 6));
        const auto mesh = NavMeshData::Build(g, NavBakeSettings{}, {.useCache = false});
        ASSERT_NE(mesh, nullptr);
        std::vector<Vec3> corners;
        bool complete = false;
        ASSERT_TRUE(mesh->CalculatePath(Vec3(-8, 0, 0), Vec3(5, height, 0), -1, corners, &complete));
        EXPECT_EQ(complete, joined);
    }
}

}  // namespace
}  // namespace nav_test
