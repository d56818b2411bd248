/*
 * Collects level shapes as one triangle list for the nav mesh bake. Every method appends vertices,
 * three indices per triangle and one area per triangle; BakeLayers refuses the geometry if those
 * counts disagree.
 */
#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

namespace {
// Out-of-range areas move to the nearest valid one: -3 becomes 0, and kCount becomes kCount - 1.
uint8_t ClampArea(int area) {
    return static_cast<uint8_t>(area < 0 ? 0 : (area >= NavAreas::kCount ? NavAreas::kCount - 1 : area));
}
Vec3 Apply(const Mat4& m, const Vec3& p) {
    return Vec3(m * Vec4(p, 1.0f));
}
}  // namespace

// The corners are stored as given, so their winding, which decides whether the triangle faces up,
// is the caller's to get right.
void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(ClampArea(area));
}

// The plane lies flat in local space, with size.y running along z.
void NavGeometry::AddPlane(const Mat4& toWorld, const Vec3& center, const Vec2& size, int area) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const Vec3& corner : {Vec3(-hx, 0, -hz), Vec3(-hx, 0, hz), Vec3(hx, 0, hz), Vec3(hx, 0, -hz)})
        vertices.push_back(Apply(toWorld, center + corner));
    // Recast keeps triangles wound clockwise seen from above as walkable.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    areas.insert(areas.end(), 2, ClampArea(area));
}

void NavGeometry::AddBox(const Mat4& toWorld, const Vec3& center, const Vec3& size, int area) {
    const Vec3 h = size * 0.5f;
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Each bit of the index picks a side: corner 5 (binary 101) is +x, -y, +z. The face table
        // depends on this numbering.
        const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(Apply(toWorld, center + corner));
    }
    // Faces wound so that each outward normal gives the orientation Recast expects.
    static constexpr uint32_t kFaces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // top (+y)
        {0, 1, 5}, {0, 5, 4},  // bottom (-y)
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
    };
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        areas.push_back(ClampArea(area));
    }
}

}  // namespace engine
