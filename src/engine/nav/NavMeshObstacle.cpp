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
    box.halfExtents = glm::abs(size * o->LossyScale()) * 0.5f;
    // Only the heading turns the box; a tilted object cuts its upright box.
    const Vec3 forward = o->Forward();
    box.yawRadians =
        (std::abs(forward.x) + std::abs(forward.z) > 1e-4f) ? std::atan2(forward.x, forward.z) : 0.0f;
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
