#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    if (world_ && registered_)
        world_->RemoveObstacle(*this);
}

void NavMeshObstacle::Fields(FieldVisitor& f) {
    f.Field("center", center);
    f.Field("size", size);
    f.Field("carving", carving);
    f.Field("carveOnlyStationary", carveOnlyStationary);
    f.Field("carvingMoveThreshold", carvingMoveThreshold);
    f.Field("carvingTimeToStationary", carvingTimeToStationary);
}

NavObstacleBox NavMeshObstacle::WorldBox() const {
    NavObstacleBox box;
    const SceneObject* o = Object();
    if (!o)
        return box;
    box.center = o->TransformPoint(center);
    // The cut is an upright box turned about the vertical axis. A tilted object (a felled trunk lying on its
    // side) gets the upright box that holds it, turned along its longest horizontal axis.
    const Quat r = o->Rotation();
    const Vec3 half = glm::abs(size * o->LossyScale()) * 0.5f;
    const Vec3 axes[3] = {r * Vec3(half.x, 0, 0), r * Vec3(0, half.y, 0), r * Vec3(0, 0, half.z)};
    int longest = 0;
    float longestLength = -1;
    for (int i = 0; i < 3; ++i) {
        const float l = glm::length(Vec2(axes[i].x, axes[i].z));
        if (l > longestLength + 1e-5f) {
            longest = i;
            longestLength = l;
        }
    }
    Vec2 along(0, 1);  // the box's local z, in world (x, z)
    if (longestLength > 1e-5f)
        along = glm::normalize(Vec2(axes[longest].x, axes[longest].z));
    const Vec2 across(along.y, -along.x);  // the box's local x
    box.yawRadians = std::atan2(along.x, along.y);
    box.halfExtents = Vec3(0);
    for (const Vec3& a : axes) {
        const Vec2 flat(a.x, a.z);
        box.halfExtents.x += std::abs(glm::dot(flat, across));
        box.halfExtents.y += std::abs(a.y);
        box.halfExtents.z += std::abs(glm::dot(flat, along));
    }
    return box;
}

void NavMeshObstacle::OnEnable() {
    if (!Object())
        return;
    if (!world_)
        world_ = NavWorld::For(Object()->GetEngine());
    world_->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (world_ && registered_)
        world_->RemoveObstacle(*this);
}

}  // namespace engine
