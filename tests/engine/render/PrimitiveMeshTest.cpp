// The primitive meshes: documented sizes, unit normals, triangles wound to face their normals (the
// renderer culls by winding).
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"

namespace {

using engine::PrimitiveType;
using engine::Vec3;

// Builds each primitive in the table and checks its extents, the length of its normals and the
// winding of its triangles. The extents come from folding all vertex positions into a running
// minimum and maximum; the winding comes from the cross product of two edges, compared with the
// stored normals and, for closed shapes, with the direction away from the origin.
struct Bounds {
    PrimitiveType type;
    const char* name;
    Vec3 min, max;
};

TEST(PrimitiveMeshTest, SizesWindingAndNormals) {
    const Bounds table[] = {
        {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Bounds& b : table) {
        const auto mesh = engine::render::BuildPrimitive(b.type);
        ASSERT_FALSE(mesh.indices.empty()) << b.name;
        // Three indices make a triangle; the loop below steps by three and reads i + 2, so a
        // partial triangle would run past the end.
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << b.name;
        // Starts inside out, beyond any expected size, so the first vertex replaces both bounds.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << b.name;
        }
        EXPECT_LT(glm::length(lo - b.min), 1e-4f) << b.name;
        EXPECT_LT(glm::length(hi - b.max), 1e-4f) << b.name;
        int faced = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& c1 = mesh.vertices[mesh.indices[i + 1]];
            const auto& c2 = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 n = glm::cross(c1.position - a.position, c2.position - a.position);
            // A triangle with almost no area has a cross product near zero, whose direction means
            // nothing.
            if (glm::length(n) < 1e-7f)
                continue;  // the degenerate slivers at a pole or an apex
            // The sum of the corner normals stands for the face's side, since on a curved surface
            // the three differ.
            EXPECT_GT(glm::dot(n, a.normal + c1.normal + c2.normal), 0) << b.name << " triangle " << i / 3;
            // Closed shapes: faces point away from the centre.
            if (b.type != PrimitiveType::Plane) {
                // These shapes are centred on the origin, so the centroid itself points outwards.
                // The plane passes through the origin, where this would tell nothing.
                const Vec3 centroid = (a.position + c1.position + c2.position) / 3.0f;
                EXPECT_GT(glm::dot(n, centroid), -1e-6f) << b.name << " triangle " << i / 3;
            }
            ++faced;
        }
        // Fails if every triangle was skipped as degenerate, which would otherwise pass unnoticed.
        EXPECT_GT(faced, 0) << b.name;
    }
}

}  // namespace
