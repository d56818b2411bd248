#pragma once
// Private: Bullet shapes built from collider settings.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::physics_internal {

// The shape of `collider` with the object's scale applied. Under a body a mesh becomes the convex hull of
// its vertices (Bullet moves no triangle meshes). Null (with an error logged) when the data is unusable.
std::shared_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vec3& scale, bool onBody);

// The absolute scale of an object, as the collider sizes use it.
Vec3 AbsoluteScale(const SceneObject& object);

}  // namespace engine::physics_internal
