#pragma once
// Private to the physics facility: what each component keeps in the Bullet world, and the conversions
// between our math types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_internal {

class World;

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(const Vec3& p, const Quat& r) {
    return btTransform(ToBt(r), ToBt(p));
}

// What a Bullet collision object stands for; kept in its user pointer.
struct ObjectTag {
    Rigidbody* body = nullptr;     // the body this object moves with (null for static colliders)
    Collider* collider = nullptr;  // a standalone collider (static, or a trigger riding on a body)
    bool IsBodyObject() const { return collider == nullptr; }
    // Kept here for the pair filter, which reads them for every pair the broadphase finds.
    bool shapeless = false;  // a body whose colliders are all switched off (a walking ragdoll's bone)
    bool heard = false;      // a component on an object this one's contacts go to hears them
    // Below everything that does not fall (a ragdoll off the level's edge): nothing is left for it to
    // touch, so its bounds wait parked where it went out of reach and it pairs with nothing.
    bool outOfReach = false;
    // The broadphase pairs this object is in, kept by the pair cache's callbacks: its pairs can be
    // dropped without a walk over every pair of the world.
    std::vector<btBroadphaseProxy*> pairs;
};

struct BodyState {
    // Read by every step for every body, so kept together at the front (two cache lines, not five).
    std::unique_ptr<btRigidBody> rb;
    // Local pose written after the last step, to notice the object being moved by hand.
    Vec3 writtenPos{0};
    Quat writtenRot{1, 0, 0, 0};
    SceneObject* writtenParent = nullptr;
    Vec3 pendingDv{0};
    Vec3 pendingDw{0};
    Vec3 stepStartVelocity{0};
    float dampingStep = -1;  // fixed step the Bullet damping was converted for
    bool wasActive = true;
    bool hasTriggers = false;  // `triggers` is not empty
    // Kinematic, without colliders or triggers, and linked by joints only to bodies that do not move
    // under their own physics (a walking human's bones): nothing reads its pose in Bullet, so no step
    // writes it; the body's position is its object's.
    bool idle = false;
    bool outOfReach = false;  // ObjectTag::outOfReach, here where the steps read it
    // Told by the object whenever its pose is set, while `watchingPose` (a dynamic body, the first on its
    // object: World::WatchPose): a resting body's object is then not read to notice a move by hand.
    PoseWatch pose;
    bool watchingPose = false;
    // How far the body's colliders and triggers reach from its origin; below 0 when it has none.
    float reach = -1;
    size_t slot = 0;  // its place in the world's list of bodies
    // Steps at which the body was last seen falling asleep and waking (for contacts skipped while asleep).
    uint64_t sleptAt = 0;
    uint64_t wokeAt = 0;

    World* world = nullptr;  // set while the body is in the world
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // kept alive while the compound uses them
    std::vector<Collider*> solids;                               // compound child order
    std::vector<Collider*> triggers;
    ObjectTag tag;
    bool shapeDirty = true;
    bool queued = false;
    uint64_t order = 0;
    int depth = 0;
};

struct ColliderState {
    World* world = nullptr;  // set while the collider is registered
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<void> meshData;             // owns the triangle arrays a mesh shape points into
    std::unique_ptr<btCollisionObject> object;  // when standalone (static, or a trigger on a body)
    ObjectTag tag;
    Rigidbody* body = nullptr;  // the body it is attached to
    bool inWorld = false;       // the standalone object is in the Bullet world
    bool shapeDirty = true;
    bool queued = false;
    btTransform localToBody = btTransform::getIdentity();  // pose relative to the body (attached colliders)
    Vec3 scale{1};
    // The touching pairs it is in (keys of the world's touching map), so they go with it.
    std::vector<std::pair<uint64_t, uint64_t>> touching;
    Vec3 trackedPos{0};  // static colliders: the pose they were placed at
    Quat trackedRot{1, 0, 0, 0};
    uint64_t order = 0;
};

struct JointState {
    World* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool queued = false;
};

template <typename T>
void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace engine::physics_internal
