#pragma once
// The vocabulary of navigation shared by the mesh, the agents and the game: input geometry for a bake,
// the result of a position sample, areas and their masks.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Areas are numbered 0..15; a mask has bit i set for area i. Area 0 is plain walkable ground.
struct NavAreas {
    static constexpr int kWalkable = 0;
    static constexpr int kCount = 16;
    static constexpr int kAllAreas = -1;
};

// A sample that finds nothing keeps a position at infinity, so it can never be mistaken for a real point
// (a walk toward it is refused).
struct NavMeshHit {
    bool hit = false;
    Vec3 position{std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
    int area = -1;
};

// Triangles that agents may walk on (where their slope allows), in world space.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<uint8_t> areas;     // one per triangle

    // An axis-aligned box of `size` around `center` in the space of `toWorld`; its top is walkable.
    void AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, int area = NavAreas::kWalkable);
    // A flat rectangle in the local XZ plane, facing +Y.
    void AddPlane(const Mat4& toWorld, const Vec3& center, const Vec2& size, int area = NavAreas::kWalkable);
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area = NavAreas::kWalkable);
    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
};

// A box that cuts the mesh: centre, half extents and a turn about the vertical axis.
struct NavObstacleBox {
    Vec3 center{0};
    Vec3 halfExtents{0.5f};
    float yawRadians = 0;
};

}  // namespace engine
