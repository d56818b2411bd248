#include "engine/physics/World.h"

#include "engine/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PairFilter.h"

namespace engine::physics_internal {
namespace {

struct RegistryEntry {
    Engine* engine;
    std::unique_ptr<World> world;
};

std::vector<RegistryEntry>& Registry() {
    static std::vector<RegistryEntry> registry;
    return registry;
}

int DepthOf(const SceneObject* o) {
    int depth = 0;
    for (const SceneObject* p = o->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

}  // namespace

World& World::Of(Engine& engine) {
    auto& registry = Registry();
    // An engine that is gone has taken its phase with it; drop its world before the address is reused.
    std::erase_if(registry, [](const RegistryEntry& e) { return !e.world->Alive(); });
    for (auto& e : registry) {
        if (e.engine == &engine)
            return *e.world;
    }
    registry.push_back({&engine, std::make_unique<World>(engine)});
    return *registry.back().world;
}

World::World(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Spheres against boxes (a ragdoll's head on the ground or on another's hips) by Bullet's exact
    // test instead of its general convex one, a seventh of the work. Bullet leaves it off by default only
    // because it moves contacts slightly from where the general test puts them.
    static btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    static btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    boxSphere.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // New pairs are looked for once a step, moved bounds against all others in one walk of the two
    // trees, instead of one search per body each time it leaves its fattened bounds: a crowd of flying
    // ragdolls leaves them every step.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    pairFilter_ = std::make_unique<PairFilter>();
    pairTracker_ = std::make_unique<PairTracker>();
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dynamics_->getPairCache()->setInternalGhostPairCallback(pairTracker_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Only moving objects need new bounds each step; static colliders moved by hand are updated on their own.
    dynamics_->setForceUpdateAllAabbs(false);
    phase_ = engine.Schedule(FrameStep::Physics, [this] {
        Step(engine_.GetTime().fixedDeltaTime);
        DeliverContacts();
    });
    listeners_ = engine.ContactListenerCreated.Subscribe([this](SceneObject& o) { ListenerCreated(o); });
}

World::~World() {
    for (Joint* j : joints_) {
        DropJoint(*j);
        j->State().world = nullptr;
    }
    for (Collider* c : colliders_) {
        DetachCollider(*c);
        c->State().touching.clear();
        c->State().world = nullptr;
    }
    for (const BodySlot& slot : bodies_) {
        if (slot.rb->isInWorld())
            dynamics_->removeRigidBody(slot.rb);
        StopWatchingPose(*slot.body);
        slot.state->world = nullptr;
    }
}

void World::WatchPose(Rigidbody& b, bool watch) {
    BodyState& s = b.State();
    SceneObject* o = b.Object();
    if (!watch) {
        StopWatchingPose(b);
        return;
    }
    if (s.watchingPose || !o || o->PoseWatcher())
        return;
    s.pose = PoseWatch{};
    o->WatchPose(&s.pose);
    s.watchingPose = true;
}

void World::StopWatchingPose(Rigidbody& b) {
    BodyState& s = b.State();
    if (!s.watchingPose)
        return;
    s.watchingPose = false;
    if (!s.pose.gone && b.Object() && b.Object()->PoseWatcher() == &s.pose)
        b.Object()->WatchPose(nullptr);
}

int World::MaskOf(int layer) const {
    return static_cast<int>(engine_.Project().collides[static_cast<size_t>(layer)]);
}

void World::SetGravity(const Vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (const BodySlot& slot : bodies_)
        ApplyMassAndFlags(*slot.body);
}

Rigidbody* World::FindBody(const Collider& collider) {
    for (SceneObject* o = collider.Object(); o; o = o->Parent()) {
        for (const auto& comp : o->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(comp.get());
            if (body && !body->IsDestroyed() && body->State().world)
                return body;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- registration

void World::QueueBody(Rigidbody& b) {
    auto& s = b.State();
    s.shapeDirty = true;
    if (!s.queued) {
        s.queued = true;
        dirtyBodies_.push_back(&b);
    }
}

void World::QueueCollider(Collider& c) {
    auto& s = c.State();
    if (!s.queued) {
        s.queued = true;
        dirtyColliders_.push_back(&c);
    }
}

void World::QueueJoint(Joint& j) {
    auto& s = j.State();
    if (!s.queued) {
        s.queued = true;
        dirtyJoints_.push_back(&j);
    }
}

bool World::Involves(const Joint& j, const Rigidbody& b) {
    const JointState& s = j.State();
    return s.bodyA == &b || s.bodyB == &b || j.Object() == b.Object() || j.ConnectedBody() == &b;
}

void World::AddBody(Rigidbody& b) {
    auto& s = b.State();
    if (s.world)
        return;
    s.world = this;
    s.order = nextOrder_++;
    s.wasActive = true;
    s.wokeAt = stepCount_;
    s.depth = DepthOf(b.Object());
    s.tag.body = &b;
    s.tag.collider = nullptr;
    s.rb->setUserPointer(&s.tag);
    SceneObject& o = *b.Object();
    MoveBodyToObject(b, true);
    s.slot = bodies_.size();
    bodies_.push_back({&b, &s, s.rb.get(), b.Object()});
    bodiesUnsorted_ = true;
    QueueBody(b);
    // Colliders below may now belong to this body rather than to an ancestor or to nothing.
    for (Collider* c : o.GetComponentsInChildren<Collider>(true)) {
        if (c->State().world == this)
            QueueCollider(*c);
    }
    // Joints on this object, or waiting for this body to be connected to, can act now.
    for (Joint* j : joints_) {
        if (Involves(*j, b))
            QueueJoint(*j);
    }
}

void World::RemoveBody(Rigidbody& b) {
    auto& s = b.State();
    if (s.world != this)
        return;
    for (Joint* j : joints_) {
        if (!Involves(*j, b))
            continue;
        DropJoint(*j);
        QueueJoint(*j);
    }
    // Its colliders touch anew if the body comes back.
    std::vector<Collider*> riders = s.solids;
    riders.insert(riders.end(), s.triggers.begin(), s.triggers.end());
    contacts_.Forget(riders);
    for (Collider* c : s.solids) {
        c->State().body = nullptr;
        QueueCollider(*c);
    }
    s.solids.clear();
    const auto triggers = s.triggers;
    for (Collider* c : triggers) {
        DetachCollider(*c);
        QueueCollider(*c);
    }
    if (s.rb->isInWorld())
        dynamics_->removeRigidBody(s.rb.get());
    MarkOutOfReach(s, false);
    StopWatchingPose(b);
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(s.slot));
    ReindexSlots(s.slot);
    s.idle = false;
    EraseValue(dirtyBodies_, &b);
    s.queued = false;
    s.pendingDv = Vec3(0);
    s.pendingDw = Vec3(0);
    s.world = nullptr;
}

void World::BodyChanged(Rigidbody& b) {
    auto& s = b.State();
    if (s.world != this)
        return;
    const int depth = DepthOf(b.Object());
    if (depth != s.depth) {
        s.depth = depth;
        bodiesUnsorted_ = true;
    }
    QueueBody(b);
}

void World::ReindexSlots(size_t from) {
    for (size_t i = from; i < bodies_.size(); ++i)
        bodies_[i].state->slot = i;
}

void World::ListenerCreated(SceneObject& o) {
    // Colliders made before their listener were paired as heard by no one: their pairs are judged anew.
    auto hear = [this](ObjectTag& tag, btCollisionObject& object) {
        if (tag.heard)
            return;
        tag.heard = true;
        AddPairsAround(object);
    };
    for (const auto& component : o.Components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get())) {
            auto& s = c->State();
            if (s.world != this)
                continue;
            if (s.inWorld)
                hear(s.tag, *s.object);
            else if (s.body && s.body->State().rb->isInWorld())
                hear(s.body->State().tag, *s.body->State().rb);
        } else if (auto* b = dynamic_cast<Rigidbody*>(component.get())) {
            auto& s = b->State();
            if (s.world != this || !s.rb->isInWorld())
                continue;
            hear(s.tag, *s.rb);
            for (Collider* trigger : s.triggers) {
                if (trigger->State().inWorld)
                    hear(trigger->State().tag, *trigger->State().object);
            }
        }
    }
}

void World::AddCollider(Collider& c) {
    auto& s = c.State();
    if (s.world)
        return;
    s.world = this;
    colliders_.push_back(&c);
    QueueCollider(c);
}

void World::RemoveCollider(Collider& c) {
    auto& s = c.State();
    if (s.world != this)
        return;
    DetachCollider(c);
    contacts_.Forget({&c});
    EraseValue(colliders_, &c);
    EraseValue(dirtyColliders_, &c);
    s.queued = false;
    s.world = nullptr;
}

void World::ColliderChanged(Collider& c) {
    if (c.State().world == this)
        QueueCollider(c);
}

void World::AddJoint(Joint& j) {
    auto& s = j.State();
    if (s.world)
        return;
    s.world = this;
    joints_.push_back(&j);
    QueueJoint(j);
}

void World::RemoveJoint(Joint& j) {
    auto& s = j.State();
    if (s.world != this)
        return;
    DropJoint(j);
    EraseValue(joints_, &j);
    EraseValue(dirtyJoints_, &j);
    s.queued = false;
    s.world = nullptr;
}

void World::JointChanged(Joint& j) {
    if (j.State().world == this)
        QueueJoint(j);
}

}  // namespace engine::physics_internal
