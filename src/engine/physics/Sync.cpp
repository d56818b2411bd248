#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/World.h"

namespace engine::physics_internal {
namespace {

// The object's world pose, unless game code has put something that is not a number into it.
bool ObjectPose(const SceneObject& o, btTransform& out) {
    const Vec3 p = o.Position();
    const Quat r = o.Rotation();
    if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(r.x + r.y + r.z + r.w))
        return false;
    out = MakeTransform(p, r);
    return true;
}

}  // namespace

void World::MoveBodyToObject(Rigidbody& b, bool teleport) {
    auto& s = b.State();
    btRigidBody& rb = *s.rb;
    SceneObject& o = *b.Object();
    btTransform pose;
    if (!ObjectPose(o, pose)) {
        log::Warning("Rigidbody on " + o.Path() +
                     ": the object's pose is not a number; the body stays where it was");
        const btTransform& t = rb.getWorldTransform();
        o.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    } else {
        rb.setWorldTransform(pose);
        // A kinematic body keeps its previous pose here, from which Bullet works out how fast it moved.
        if (teleport) {
            rb.setInterpolationWorldTransform(pose);
            if (!b.isKinematic_)
                rb.activate(true);
            if (s.outOfReach)
                SetOutOfReach(b, false);  // wherever it was put, it touches what is there
        }
    }
    s.writtenPos = o.LocalPosition();
    s.writtenRot = o.LocalRotation();
    s.writtenParent = o.Parent();
    s.pose.set = false;
}

void World::SyncFromObject(Rigidbody& b, const SceneObject& o, bool kinematic) {
    if (kinematic) {
        MoveBodyToObject(b, false);
        return;
    }
    auto& s = b.State();
    if (s.watchingPose) {
        // Its parent changing rebuilds the body (BodyChanged), which takes the pose anew.
        if (!s.pose.set)
            return;
        s.pose.set = false;
    }
    if (o.LocalPosition() != s.writtenPos || o.LocalRotation() != s.writtenRot ||
        o.Parent() != s.writtenParent)
        MoveBodyToObject(b, true);  // moved by hand since the last step
}

void World::PlaceTriggers(Rigidbody& b) {
    auto& s = b.State();
    for (Collider* c : s.triggers)
        c->State().object->setWorldTransform(s.rb->getWorldTransform() * c->State().localToBody);
}

void World::PlaceStaticColliders() {
    lowestStatic_ = std::numeric_limits<float>::infinity();
    for (Collider* c : staticColliders_) {
        auto& s = c->State();
        const SceneObject& o = *c->Object();
        const Vec3 p = o.TransformPoint(c->Center());
        const Quat r = o.Rotation();
        const bool moved = p != s.trackedPos || r != s.trackedRot;
        // A pose that is not a number is not taken: the collider stays where it was.
        if (moved && std::isfinite(p.x + p.y + p.z) && std::isfinite(r.x + r.y + r.z + r.w)) {
            s.trackedPos = p;
            s.trackedRot = r;
            s.object->setWorldTransform(MakeTransform(p, r));
            dynamics_->updateSingleAabb(s.object.get());
        }
        if (const btBroadphaseProxy* proxy = s.object->getBroadphaseHandle())
            lowestStatic_ = std::min(lowestStatic_, proxy->m_aabbMin.y());
    }
}

void World::WriteBack(Rigidbody& b) {
    auto& s = b.State();
    const btTransform& t = s.rb->getWorldTransform();
    SceneObject& o = *b.Object();
    o.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    s.writtenPos = o.LocalPosition();
    s.writtenRot = o.LocalRotation();
    s.writtenParent = o.Parent();
    s.pose.set = false;
    if (s.hasTriggers)
        PlaceTriggers(b);
}

}  // namespace engine::physics_internal
