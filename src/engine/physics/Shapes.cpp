/*
 * Turns collider settings into Bullet collision shapes. BuildShape tests the collider's concrete
 * class and bakes the scale into the dimensions or vertices, so the resulting shape needs no
 * scaling of its own. Sizes are floored at a small extent, while a mesh without usable data is
 * logged and gives null, which callers must handle. Mesh colliders go through BuildMesh, which
 * picks a convex hull or a triangle mesh depending on whether the collider sits on a body.
 */
#include "engine/physics/Shapes.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::physics_internal {
namespace {

// Lower bound for half extents and radii, so that a zero size or scale still gives a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;

float MaxOf(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}

std::string Where(const Collider& c) {
    return c.Object() ? c.Object()->Path() : std::string("(no object)");
}

std::shared_ptr<btCollisionShape> BuildMesh(const MeshCollider& mesh, const Vec3& scale, bool onBody) {
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    if (onBody) {
        if (vertices.empty()) {
            log::Error("MeshCollider on " + Where(mesh) + " has no vertices");
            return nullptr;
        }
        auto hull = std::make_shared<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // after the loop does it once, and must not be dropped. The hull ignores the index list.
        for (const Vec3& v : vertices)
            hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto triangles = std::make_shared<btTriangleMesh>();
    int skipped = 0;
    // The i + 2 test stops before an incomplete last triple: with 7 indices, two triangles are
    // read and the seventh index is left over.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const int n = static_cast<int>(vertices.size());
        // One bad index drops its whole triangle but not the rest of the mesh.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++skipped;
            continue;
        }
        auto at = [&](int k) {
            const Vec3& v = vertices[static_cast<size_t>(k)];
            return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
        };
        triangles->addTriangle(at(a), at(b), at(c));
    }
    if (skipped > 0)
        log::Error("MeshCollider on " + Where(mesh) + ": " + std::to_string(skipped) +
                   " triangles name vertices that do not exist and were left out");
    if (indices.size() % 3 != 0)
        log::Error("MeshCollider on " + Where(mesh) + ": the index count is not a multiple of 3");
    if (triangles->getNumTriangles() == 0) {
        log::Error("MeshCollider on " + Where(mesh) + " has no triangles");
        return nullptr;
    }
    // The shape points into the triangle arrays: the deleter keeps them alive until the shape is gone.
    auto* shape = new btBvhTriangleMeshShape(triangles.get(), true);
    return std::shared_ptr<btCollisionShape>(shape, [triangles](btCollisionShape* s) { delete s; });
}

}  // namespace

Vec3 AbsoluteScale(const SceneObject& object) {
    // A mirrored object has negative scale; taking the absolute value keeps sizes positive. The
    // sphere and capsule code in BuildShape relies on this, as it does not take the absolute value
    // of the scale itself.
    return glm::abs(object.LossyScale());
}

std::shared_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vec3& scale, bool onBody) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet wants half extents: a size of 1 at scale 3 gives 1.5.
        Vec3 half = glm::max(glm::abs(box->Size() * scale) * 0.5f, Vec3(kMinExtent));
        auto shape = std::make_shared<btBoxShape>(btVector3(half.x, half.y, half.z));
        // Bullet keeps the margin inside the box; small boxes need a smaller one to keep their corners.
        const float smallest = std::min({half.x, half.y, half.z});
        // With a smallest half extent of 0.1 the margin is 0.02; from 0.2 upwards it stays at
        // 0.04.
        shape->setMargin(std::min(0.04f, smallest * 0.2f));
        return shape;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere cannot be stretched, so the largest axis scale sets its radius.
        return std::make_shared<btSphereShape>(
            std::max(kMinExtent, std::abs(sphere->Radius()) * MaxOf(scale)));
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int axis = std::clamp(capsule->Direction(), 0, 2);
        const float along = scale[axis];
        // The radius follows the larger scale of the two axes across the capsule; for axis 1 those
        // are 2 and 0.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = std::max(kMinExtent, std::abs(capsule->Radius()) * across);
        // Height includes both caps, while Bullet takes just the cylinder between them. Height 2
        // and radius 0.5 at scale 1 leave 1; height 1 and radius 1 would give -1, so it becomes 0
        // and the shape is a sphere.
        const float cylinder = std::max(0.0f, std::abs(capsule->Height()) * along - 2 * radius);
        switch (axis) {
            case 0:
                return std::make_shared<btCapsuleShapeX>(radius, cylinder);
            case 2:
                return std::make_shared<btCapsuleShapeZ>(radius, cylinder);
            default:
                return std::make_shared<btCapsuleShape>(radius, cylinder);
        }
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return BuildMesh(*mesh, scale, onBody);
    log::Error("Collider of class " + std::string(collider.ClassName()) + " has no shape");
    return nullptr;
}

}  // namespace engine::physics_internal
