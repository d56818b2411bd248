#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/World.h"

namespace engine::physics_internal {
namespace {

constexpr float kLinearSleep = 0.1f;
constexpr float kAngularSleep = 0.15f;
constexpr float kSweepFromStep = 1.5f;   // metres in one step: under half the levels' ground (4 m thick)
constexpr float kParkingDepth = 100000;  // metres below the world where the bounds of shapeless bodies wait

bool NearlyIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(q.w()) - 1) < 1e-6f;
}

// The world pose of a collider's shape: its object's pose moved by the collider's center.
btTransform ColliderPose(const Collider& c) {
    const SceneObject& o = *c.Object();
    return MakeTransform(o.TransformPoint(c.Center()), o.Rotation());
}

bool Finite(const btTransform& t) {
    const btVector3& p = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(p.x() + p.y() + p.z()) && std::isfinite(q.x() + q.y() + q.z() + q.w());
}

// Contacts go to the collider's object and its body's object; someone there may hear them.
bool Heard(const SceneObject* o) {
    if (!o)
        return false;
    for (const auto& c : o->Components()) {
        if (c->HearsContacts())
            return true;
    }
    return false;
}

// The body at the other end of the body's `index`th joint (Bullet's fixed body for the world).
const btRigidBody& LinkedBody(btRigidBody& rb, int index) {
    const btTypedConstraint& joint = *rb.getConstraintRef(index);
    return &joint.getRigidBodyA() == &rb ? joint.getRigidBodyB() : joint.getRigidBodyA();
}

bool InWorld(Rigidbody* b, World* w) {
    return b && b->State().world == w && b->State().rb->isInWorld();
}

}  // namespace

void World::Sync() {
    // Colliders first (they pick their bodies), then the bodies they changed, then the joints between them.
    while (!dirtyColliders_.empty()) {
        auto colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (Collider* c : colliders) {
            c->State().queued = false;
            ResolveCollider(*c);
        }
    }
    if (!dirtyBodies_.empty()) {
        auto bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (Rigidbody* b : bodies) {
            b->State().queued = false;
            if (b->State().world == this)
                RebuildBody(*b);
        }
    }
    if (!dirtyJoints_.empty()) {
        auto joints = std::move(dirtyJoints_);
        dirtyJoints_.clear();
        for (Joint* j : joints) {
            j->State().queued = false;
            RebuildJoint(*j);
        }
    }
}

// ---------------------------------------------------------------- colliders

void World::DetachCollider(Collider& c) {
    auto& s = c.State();
    if (Rigidbody* body = s.body) {
        auto& bs = body->State();
        if (std::find(bs.solids.begin(), bs.solids.end(), &c) != bs.solids.end()) {
            EraseValue(bs.solids, &c);
            QueueBody(*body);
        }
        if (std::find(bs.triggers.begin(), bs.triggers.end(), &c) != bs.triggers.end()) {
            EraseValue(bs.triggers, &c);
            bs.hasTriggers = !bs.triggers.empty();
            UpdateReach(*body);
            UpdateIdle(*body);
            if (s.object) {
                s.object->setIgnoreCollisionCheck(bs.rb.get(), false);
                for (Collider* other : bs.triggers) {
                    if (other->State().object) {
                        s.object->setIgnoreCollisionCheck(other->State().object.get(), false);
                        other->State().object->setIgnoreCollisionCheck(s.object.get(), false);
                    }
                }
            }
        }
        s.body = nullptr;
    }
    if (s.inWorld) {
        dynamics_->removeCollisionObject(s.object.get());
        s.inWorld = false;
        EraseValue(staticColliders_, &c);
    }
}

void World::ResolveCollider(Collider& c) {
    auto& s = c.State();
    DetachCollider(c);
    if (s.world != this)
        return;
    SceneObject& o = *c.Object();
    Rigidbody* body = FindBody(c);
    const bool onBody = body != nullptr;
    s.scale = AbsoluteScale(o);
    // Rebuilt every time it is placed: the scale or the kind of owner may have changed.
    s.shape = BuildShape(c, s.scale, onBody && !c.IsTrigger());
    s.shapeDirty = false;
    if (!s.shape)
        return;
    if (body) {
        SceneObject& bo = *body->Object();
        const btTransform bodyPose = MakeTransform(bo.Position(), bo.Rotation());
        s.localToBody = bodyPose.inverse() * ColliderPose(c);
        if (!Finite(s.localToBody)) {
            log::Warning("Collider on " + o.Path() +
                         ": its pose is not a number; it sits at its body's origin");
            s.localToBody = btTransform::getIdentity();
        }
    }
    if (body && !c.IsTrigger()) {
        auto& bs = body->State();
        auto at = std::lower_bound(bs.solids.begin(), bs.solids.end(), &c, [](Collider* a, Collider* b) {
            return a->InstanceId() < b->InstanceId();
        });
        bs.solids.insert(at, &c);
        s.body = body;
        QueueBody(*body);
        return;
    }
    // Standalone: static geometry, or a trigger riding on a body.
    if (!s.object)
        s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *s.object;
    obj.setCollisionShape(s.shape.get());
    s.tag.body = body;
    s.tag.collider = &c;
    s.tag.outOfReach = false;
    // Joining a body out of reach: all of it comes back, and goes out again together at the next step.
    if (body && body->State().tag.outOfReach)
        SetOutOfReach(*body, false);
    s.tag.heard = Heard(&o) || (body && Heard(body->Object()));
    obj.setUserPointer(&s.tag);
    int flags = c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body) {
        auto& bs = body->State();
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj.setCollisionFlags(flags);
        obj.forceActivationState(DISABLE_DEACTIVATION);
        obj.setWorldTransform(bs.rb->getWorldTransform() * s.localToBody);
        obj.setIgnoreCollisionCheck(bs.rb.get(), true);
        for (Collider* other : bs.triggers) {
            if (other->State().object) {
                obj.setIgnoreCollisionCheck(other->State().object.get(), true);
                other->State().object->setIgnoreCollisionCheck(&obj, true);
            }
        }
        bs.triggers.push_back(&c);
        bs.hasTriggers = true;
        UpdateReach(*body);
        UpdateIdle(*body);
        s.body = body;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        obj.setCollisionFlags(flags);
        obj.forceActivationState(ISLAND_SLEEPING);
        btTransform pose = ColliderPose(c);
        if (!Finite(pose)) {
            log::Warning("Collider on " + o.Path() + ": its pose is not a number; it stays at the origin");
            pose = btTransform::getIdentity();
        }
        obj.setWorldTransform(pose);
        s.trackedPos = FromBt(pose.getOrigin());
        s.trackedRot = FromBt(pose.getRotation());
        staticColliders_.push_back(&c);
    }
    dynamics_->addCollisionObject(&obj, GroupOf(o.Layer()), MaskOf(o.Layer()));
    s.inWorld = true;
}

// ---------------------------------------------------------------- bodies

void World::RebuildBody(Rigidbody& b) {
    auto& s = b.State();
    btRigidBody& rb = *s.rb;
    // A body already in the world is rebuilt where it is: taking it out would walk every pair of the
    // world twice (Bullet's pair cache has no index by object), which a crowd of ragdolls cannot afford.
    if (rb.isInWorld())
        DropPairsOf(rb);
    // Its bounds are made anew below; whether it is out of reach is judged again after the next step.
    MarkOutOfReach(s, false);
    s.tag.shapeless = s.solids.empty();
    s.tag.heard = Heard(b.Object()) || std::any_of(s.solids.begin(), s.solids.end(),
                                                   [](Collider* c) { return Heard(c->Object()); });
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    shapes.reserve(s.solids.size());
    for (Collider* c : s.solids)
        shapes.push_back(c->State().shape);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.solids.size()));
    btCollisionShape* shape = nullptr;
    if (s.solids.size() == 1 && NearlyIdentity(s.solids[0]->State().localToBody)) {
        // One collider at the body's origin: Bullet's own shape, without a compound around it.
        shape = shapes[0].get();
    } else {
        for (size_t i = 0; i < s.solids.size(); ++i)
            compound->addChildShape(s.solids[i]->State().localToBody, shapes[i].get());
        shape = compound.get();
    }
    rb.setCollisionShape(shape);
    s.compound = std::move(compound);
    s.childShapes = std::move(shapes);
    s.shapeDirty = false;
    // The object is where the body starts (a kinematic body about to go dynamic, a body re-added).
    MoveBodyToObject(b, true);
    SceneObject& o = *b.Object();
    ApplyMassAndFlags(b);
    const int layer = o.Layer();
    if (rb.isInWorld()) {
        btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
        proxy->m_collisionFilterGroup = GroupOf(layer);
        proxy->m_collisionFilterMask = MaskOf(layer);
        dynamics_->updateSingleAabb(&rb);
        // Its pairs are judged anew: kind, shape and layer may all have changed.
        AddPairsAround(rb);
    } else {
        dynamics_->addRigidBody(&rb, GroupOf(layer), MaskOf(layer));
    }
    if (!b.useGravity_)
        rb.setGravity(btVector3(0, 0, 0));
    if (b.isKinematic_ && s.solids.empty())
        HideFromBroadphase(rb);
    PlaceTriggers(b);
    UpdateReach(b);
    UpdateIdleAround(b);
}

void World::UpdateIdle(Rigidbody& b) {
    auto& s = b.State();
    if (s.world != this)
        return;
    bodies_[s.slot].kinematic = b.isKinematic_;
    bool idle = b.isKinematic_ && s.solids.empty() && s.triggers.empty();
    for (int i = 0; idle && i < s.rb->getNumConstraintRefs(); ++i)
        idle = LinkedBody(*s.rb, i).isStaticOrKinematicObject();
    if (idle == s.idle)
        return;
    if (idle) {
        // It sleeps from now on (SettleKinematic): what the steps would have noted, noted once.
        if (s.wasActive)
            s.sleptAt = stepCount_;
        s.wasActive = false;
    } else {
        MoveBodyToObject(b, true);  // its Bullet pose was left behind while idle
    }
    s.idle = idle;
    bodies_[s.slot].idle = idle;
}

void World::UpdateIdleAround(Rigidbody& b) {
    UpdateIdle(b);
    btRigidBody& rb = *b.State().rb;
    for (int i = 0; i < rb.getNumConstraintRefs(); ++i) {
        const auto* tag = static_cast<const ObjectTag*>(LinkedBody(rb, i).getUserPointer());
        if (tag && tag->IsBodyObject() && tag->body)
            UpdateIdle(*tag->body);
    }
}

void World::HideFromBroadphase(btCollisionObject& object) {
    // A kinematic body without colliders (a walking ragdoll's bone) sleeps where it was made while its
    // object moves on, and its bounds would stay there as a point that every passing trigger has to
    // look at and turn down. Its bounds are parked far below instead, under where it is, where nothing
    // comes near (empty bounds would spoil the tree the broadphase keeps); new colliders bring real
    // bounds back.
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    const btVector3 parked = object.getWorldTransform().getOrigin() - btVector3(0, kParkingDepth, 0);
    broadphase_->setAabb(proxy, parked, parked, dispatcher_.get());
}

void World::ApplyMassAndFlags(Rigidbody& b) {
    auto& s = b.State();
    btRigidBody& rb = *s.rb;
    const bool wasKinematic = rb.isKinematicObject();
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic_) {
        // In this order: Bullet marks a body of mass 0 static, and a static body is never integrated
        // again once it turns dynamic where it stands.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setCcdMotionThreshold(0);  // moved by hand, never swept
        SettleKinematic(b);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        const float mass = std::max(b.mass_, 1e-6f);
        btVector3 inertia(0, 0, 0);
        if (s.solids.empty()) {
            // No shape to measure: a half-metre ball's inertia keeps the body well behaved.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        rb.setMassProps(mass, inertia);
        SetSweepAgainstTunnelling(rb, s.solids.empty());
        if (wasKinematic || rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.setDeactivationTime(0);
        }
    }
    if (b.useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setAngularFactor(b.freezeRotation_ ? 0.0f : 1.0f);
    if (b.freezeRotation_)
        rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setSleepingThresholds(kLinearSleep, kAngularSleep);
    WatchPose(b, !b.isKinematic_);
    rb.updateInertiaTensor();
    s.dampingStep = -1;
}

void World::SetSweepAgainstTunnelling(btRigidBody& rb, bool shapeless) {
    // A thrown body can cover several metres in a step, far more than the ground is thick: past half
    // its own thickness (and at least kSweepFromStep) in one step, Bullet sweeps a sphere along the move
    // and stops it at the first solid thing (triggers are passed through). Slower moves are left to the
    // contacts, which push a body back out of anything it did not cross the middle of.
    if (shapeless) {
        rb.setCcdMotionThreshold(0);
        return;
    }
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float thinnest = std::max(0.01f, std::min({extent.x(), extent.y(), extent.z()}));
    rb.setCcdMotionThreshold(std::max(0.5f * thinnest, kSweepFromStep));
    rb.setCcdSweptSphereRadius(0.4f * thinnest);
}

void World::SettleKinematic(Rigidbody& b) {
    // Moved by hand every frame, so never put to sleep by Bullet; but one without colliders (a walking
    // ragdoll's bone) touches nothing, and asleep it costs the broadphase nothing as it moves.
    b.State().rb->forceActivationState(b.State().solids.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

// ---------------------------------------------------------------- joints

void World::DropJoint(Joint& j) {
    auto& s = j.State();
    if (s.constraint) {
        dynamics_->removeConstraint(s.constraint.get());
        s.constraint.reset();
        // Linked bodies were kept out of each other's pairs; now they may touch, even at rest.
        for (Rigidbody* b : {s.bodyA, s.bodyB}) {
            if (!b || !b->State().rb->isInWorld())
                continue;
            AddPairsAround(*b->State().rb);
            if (!b->isKinematic_)
                b->State().rb->activate(true);
            UpdateIdle(*b);
        }
    }
    s.bodyA = nullptr;
    s.bodyB = nullptr;
}

void World::RebuildJoint(Joint& j) {
    DropJoint(j);
    auto& s = j.State();
    if (s.world != this)
        return;
    SceneObject& o = *j.Object();
    Rigidbody* a = o.GetComponent<Rigidbody>();
    if (!InWorld(a, this))
        a = nullptr;
    Rigidbody* connected = j.ConnectedBody();
    if (connected && !InWorld(connected, this))
        return;  // waits for the connected body to join
    if (connected == a && a)
        return;
    if (!a && !connected)
        return;
    if (!connected && a->IsKinematic())
        return;  // a kinematic body held to the world: nothing to do
    // The joint frame in A's space (or the world's when this object has no body).
    btTransform local = btTransform::getIdentity();
    const Vec3 scale = AbsoluteScale(o);
    if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
        Vec3 x = math::SafeNormalize(cj->axis);
        if (glm::length(x) == 0)
            x = {1, 0, 0};
        Vec3 y = cj->swingAxis - x * glm::dot(cj->swingAxis, x);
        y = math::SafeNormalize(y);
        if (glm::length(y) == 0)
            y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
        y = glm::normalize(y);
        const Vec3 z = glm::cross(x, y);
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        local = btTransform(basis, ToBt(cj->anchor * scale));
    }
    // The pose the two have now, including any move by hand since the last step, is the one held.
    if (a)
        SyncFromObject(*a, *a->Object(), a->isKinematic_);
    if (connected)
        SyncFromObject(*connected, *connected->Object(), connected->isKinematic_);
    btRigidBody& rbA = a ? *a->State().rb : btTypedConstraint::getFixedBody();
    btRigidBody& rbB = connected ? *connected->State().rb : btTypedConstraint::getFixedBody();
    const btTransform poseA = a ? rbA.getWorldTransform() : MakeTransform(o.Position(), o.Rotation());
    const btTransform frameA = a ? local : poseA * local;
    const btTransform world = poseA * local;
    const btTransform frameB = connected ? rbB.getWorldTransform().inverse() * world : world;
    if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
        auto cone = std::make_unique<btConeTwistConstraint>(rbA, rbB, frameA, frameB);
        const float twist = std::max(std::abs(cj->lowTwistLimit), std::abs(cj->highTwistLimit));
        cone->setLimit(std::abs(cj->swing2Limit) * math::kDeg2Rad, std::abs(cj->swing1Limit) * math::kDeg2Rad,
                       twist * math::kDeg2Rad);
        s.constraint = std::move(cone);
    } else {
        s.constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
    }
    dynamics_->addConstraint(s.constraint.get(), true);
    s.bodyA = a;
    s.bodyB = connected;
    rbA.activate(true);
    rbB.activate(true);
    if (a && a->isKinematic_)
        SettleKinematic(*a);
    if (connected && connected->isKinematic_)
        SettleKinematic(*connected);
    if (a)
        UpdateIdle(*a);
    if (connected)
        UpdateIdle(*connected);
}

}  // namespace engine::physics_internal
