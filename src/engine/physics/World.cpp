#include "engine/physics/World.h"

#include "engine/physics/DynamicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shapes.h"

namespace engine::physics_internal {
namespace {

// A pair counts as touching once its closest points are this near (Bullet keeps points a little apart).
constexpr float kTouchSlop = 0.01f;
constexpr float kLinearSleep = 0.1f;
constexpr float kAngularSleep = 0.15f;
constexpr float kSweepFromStep = 1.5f;     // metres in one step: under half the levels' ground (4 m thick)
constexpr float kPairSearchMargin = 0.1f;  // more than the broadphase fattens bounds by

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

bool NearlyIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(q.w()) - 1) < 1e-6f;
}

template <typename T>
void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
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

// The object's world pose, unless game code has put something that is not a number into it.
bool ObjectPose(const SceneObject& o, btTransform& out) {
    const Vec3 p = o.Position();
    const Quat r = o.Rotation();
    if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(r.x + r.y + r.z + r.w))
        return false;
    out = MakeTransform(p, r);
    return true;
}

// The layer matrix, and no pair at all where no contact could ever be reported: nothing on either side
// moves under its own physics and neither is a trigger (kinematic ragdoll bones among themselves and on
// the ground), or a trigger with no body on either side. A body that changes kind, shape or layer has
// its pairs dropped and judged again (RebuildBody).
ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

// A body whose colliders are all switched off (a walking ragdoll's bones) has nothing to touch with.
bool Shapeless(const ObjectTag* tag) {
    return tag && tag->IsBodyObject() && tag->body && tag->body->State().solids.empty();
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b)
            return true;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a) || Shapeless(TagOf(p0)) ||
            Shapeless(TagOf(p1)))
            return false;
        if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject())
            return true;
        if (a->hasContactResponse() && b->hasContactResponse())
            return false;
        return !a->isStaticObject() || !b->isStaticObject();
    }
};

void EraseOne(std::vector<btBroadphaseProxy*>& pairs, const btBroadphaseProxy* other) {
    const auto it = std::find(pairs.begin(), pairs.end(), other);
    if (it == pairs.end())
        return;
    *it = pairs.back();
    pairs.pop_back();
}

// Only bodies are rebuilt in place, so only their pairs are kept (the ground alone is in hundreds).
ObjectTag* TrackedTagOf(const btBroadphaseProxy* proxy) {
    ObjectTag* tag = TagOf(proxy);
    return tag && tag->IsBodyObject() ? tag : nullptr;
}

struct PairTracker final : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        if (ObjectTag* tag = TrackedTagOf(p0))
            tag->pairs.push_back(p1);
        if (ObjectTag* tag = TrackedTagOf(p1))
            tag->pairs.push_back(p0);
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
        if (ObjectTag* tag = TrackedTagOf(p0))
            EraseOne(tag->pairs, p1);
        if (ObjectTag* tag = TrackedTagOf(p1))
            EraseOne(tag->pairs, p0);
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

// Collects the proxies whose bounds meet a box.
struct ProxiesInBox final : btBroadphaseAabbCallback {
    std::vector<btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
};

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
    broadphase_ = std::make_unique<btDbvtBroadphase>();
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
    phase_ = engine.AddPhase(FramePhase::Physics, [this] {
        Step(engine_.GetTime().fixedDeltaTime);
        DeliverContacts();
    });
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
    for (Rigidbody* b : bodies_) {
        if (b->State().rb->isInWorld())
            dynamics_->removeRigidBody(b->State().rb.get());
        b->State().world = nullptr;
    }
}

int World::MaskOf(int layer) const {
    return static_cast<int>(engine_.Project().collides[static_cast<size_t>(layer)]);
}

void World::SetGravity(const Vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_)
        ApplyMassAndFlags(*b);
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
    bodies_.push_back(&b);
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
    ForgetPairs(riders);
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
    EraseValue(bodies_, &b);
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
    ForgetPairs({&c});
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

// ---------------------------------------------------------------- bringing Bullet in line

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
    rb.updateInertiaTensor();
    s.dampingStep = -1;
}

void World::ApplyDamping(Rigidbody& b, float dt) {
    auto& s = b.State();
    if (s.dampingStep == dt)
        return;
    s.dampingStep = dt;
    // Bullet scales velocity by (1 - d)^dt per step; the game's drag scales it by (1 - drag * dt).
    auto convert = [dt](float drag) {
        if (drag <= 0 || dt <= 0)
            return 0.0f;
        const float perStep = 1 - drag * dt;
        if (perStep <= 0)
            return 1.0f;
        return std::clamp(1 - std::pow(perStep, 1 / dt), 0.0f, 1.0f);
    };
    s.rb->setDamping(convert(b.drag_), convert(b.angularDrag_));
}

void World::RebuildBody(Rigidbody& b) {
    auto& s = b.State();
    btRigidBody& rb = *s.rb;
    // A body already in the world is rebuilt where it is: taking it out would walk every pair of the
    // world twice (Bullet's pair cache has no index by object), which a crowd of ragdolls cannot afford.
    if (rb.isInWorld())
        DropPairsOf(rb);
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
    PlaceTriggers(b);
}

void World::DropPairsOf(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    if (!proxy || !tag)
        return;
    btOverlappingPairCache* cache = dynamics_->getPairCache();
    const std::vector<btBroadphaseProxy*> others = tag->pairs;
    for (btBroadphaseProxy* other : others)
        cache->removeOverlappingPair(proxy, other, dispatcher_.get());
}

void World::AddPairsAround(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    // The broadphase pairs objects by bounds fattened a little; so does this look.
    const btVector3 fat(kPairSearchMargin, kPairSearchMargin, kPairSearchMargin);
    ProxiesInBox box;
    broadphase_->aabbTest(proxy->m_aabbMin - fat, proxy->m_aabbMax + fat, box);
    btOverlappingPairCache* cache = dynamics_->getPairCache();
    for (btBroadphaseProxy* other : box.found) {
        if (other != proxy)
            cache->addOverlappingPair(proxy, other);
    }
}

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
        }
    }
    s.bodyA = nullptr;
    s.bodyB = nullptr;
}

namespace {
bool InWorld(Rigidbody* b, World* w) {
    return b && b->State().world == w && b->State().rb->isInWorld();
}
}  // namespace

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
        SyncFromObject(*a);
    if (connected)
        SyncFromObject(*connected);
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

// ---------------------------------------------------------------- stepping

void World::PlaceTriggers(Rigidbody& b) {
    auto& s = b.State();
    for (Collider* c : s.triggers)
        c->State().object->setWorldTransform(s.rb->getWorldTransform() * c->State().localToBody);
}

void World::PlaceStaticColliders() {
    for (Collider* c : staticColliders_) {
        auto& s = c->State();
        const SceneObject& o = *c->Object();
        const Vec3 p = o.TransformPoint(c->Center());
        const Quat r = o.Rotation();
        if (p == s.trackedPos && r == s.trackedRot)
            continue;
        if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(r.x + r.y + r.z + r.w))
            continue;  // not a number: it stays where it was
        s.trackedPos = p;
        s.trackedRot = r;
        s.object->setWorldTransform(MakeTransform(p, r));
        dynamics_->updateSingleAabb(s.object.get());
    }
}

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
        }
    }
    s.writtenPos = o.LocalPosition();
    s.writtenRot = o.LocalRotation();
    s.writtenParent = o.Parent();
}

void World::SyncFromObject(Rigidbody& b) {
    if (b.isKinematic_) {
        MoveBodyToObject(b, false);
        return;
    }
    const auto& s = b.State();
    const SceneObject& o = *b.Object();
    if (o.LocalPosition() != s.writtenPos || o.LocalRotation() != s.writtenRot ||
        o.Parent() != s.writtenParent)
        MoveBodyToObject(b, true);  // moved by hand since the last step
}

void World::ClampSpin(Rigidbody& b) {
    btRigidBody& rb = *b.State().rb;
    const btVector3 w = rb.getAngularVelocity();
    const float maxW = b.maxAngularVelocity_;
    if (w.length2() > maxW * maxW)
        rb.setAngularVelocity(w * (maxW / w.length()));
}

void World::BeforeStep(float dt) {
    for (Rigidbody* b : bodies_) {
        auto& s = b->State();
        btRigidBody& rb = *s.rb;
        SyncFromObject(*b);
        if (!b->isKinematic_ && rb.isActive()) {
            if (s.pendingDv != Vec3(0) || s.pendingDw != Vec3(0)) {
                rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(s.pendingDv));
                if (!b->freezeRotation_)
                    rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(s.pendingDw));
                s.pendingDv = Vec3(0);
                s.pendingDw = Vec3(0);
                ClampSpin(*b);
            }
            s.stepStartVelocity = FromBt(rb.getLinearVelocity());
            if (s.dampingStep != dt)
                ApplyDamping(*b, dt);
        }
        if (!s.triggers.empty())
            PlaceTriggers(*b);
    }
    PlaceStaticColliders();
}

void World::AfterStep() {
    if (bodiesUnsorted_) {
        // Parents write their pose before their children, so each child's local pose comes out right.
        std::stable_sort(bodies_.begin(), bodies_.end(), [](Rigidbody* a, Rigidbody* b) {
            const auto& sa = a->State();
            const auto& sb = b->State();
            return sa.depth != sb.depth ? sa.depth < sb.depth : sa.order < sb.order;
        });
        bodiesUnsorted_ = false;
    }
    for (Rigidbody* b : bodies_) {
        auto& s = b->State();
        btRigidBody& rb = *s.rb;
        const bool active = rb.isActive();
        if (active != s.wasActive) {
            (active ? s.wokeAt : s.sleptAt) = stepCount_;
            s.wasActive = active;
        }
        if (b->isKinematic_ || !active)
            continue;
        ClampSpin(*b);
        const btTransform& t = rb.getWorldTransform();
        SceneObject& o = *b->Object();
        o.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        s.writtenPos = o.LocalPosition();
        s.writtenRot = o.LocalRotation();
        s.writtenParent = o.Parent();
        if (!s.triggers.empty())
            PlaceTriggers(*b);
    }
}

void World::Step(float dt) {
    if (dt <= 0)
        return;
    ++stepCount_;
    Sync();
    BeforeStep(dt);
    dynamics_->stepSimulation(dt, 0, dt);
    AfterStep();
    CollectContacts();
}

Collider* World::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag)
        return nullptr;
    if (tag->collider)
        return tag->collider;
    if (!tag->body)
        return nullptr;
    const auto& solids = tag->body->State().solids;
    if (solids.empty())
        return nullptr;
    if (solids.size() == 1)
        return solids[0];
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size())
        return solids[static_cast<size_t>(childIndex)];
    return solids[0];
}

namespace {
// The velocity a body came into the step with: after the step a landing has already been absorbed.
Vec3 VelocityOf(const ObjectTag* tag) {
    if (!tag || !tag->body || tag->body->IsKinematic())
        return Vec3(0);
    return tag->body->State().stepStartVelocity;
}
// Touching: near enough, or pushed apart by the solver in this step (a fast body stopped just short).
bool Touching(const btManifoldPoint& p) {
    return p.getDistance() <= kTouchSlop || p.getAppliedImpulse() > 0;
}
bool IsDynamic(const ObjectTag* tag) {
    return tag && tag->body && !tag->body->IsKinematic();
}
}  // namespace

bool World::AsleepThroughout(const Collider* c, uint64_t lastSeen) const {
    const Rigidbody* body = c->State().body;
    if (!body)
        return true;  // static colliders never move
    if (body->isKinematic_)
        return false;
    const auto& s = body->State();
    return s.sleptAt <= lastSeen + 1 && (s.wokeAt < s.sleptAt || s.wokeAt >= stepCount_);
}

void World::ForgetPairs(const std::vector<Collider*>& colliders) {
    for (Collider* c : colliders) {
        const auto keys = std::move(c->State().touching);
        c->State().touching.clear();
        for (const auto& [a, b] : keys) {
            auto it = touching_.find(PairKey{a, b});
            if (it == touching_.end())
                continue;
            Collider* other = it->second.a == c ? it->second.b : it->second.a;
            std::erase(other->State().touching, std::pair{a, b});
            touching_.erase(it);
        }
    }
}

void World::ErasePair(std::unordered_map<PairKey, PairState, PairHash>::iterator it) {
    const std::pair key{it->first.a, it->first.b};
    std::erase(it->second.a->State().touching, key);
    std::erase(it->second.b->State().touching, key);
    touching_.erase(it);
}

void World::CollectContacts() {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        // Bullet leaves a pair whose sides both sleep as it was.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive())
            continue;
        const auto* tagA = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
        const auto* tagB = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
        if (!tagA || !tagB)
            continue;
        // A manifold may hold the points of several child pairs of a compound: each pair on its own.
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (!Touching(pt))
                continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b || (a == lastA && b == lastB))
                continue;
            lastA = a;
            lastB = b;
            const bool trigger = a->IsTrigger() || b->IsTrigger();
            if (trigger ? (!tagA->body && !tagB->body) : (!IsDynamic(tagA) && !IsDynamic(tagB)))
                continue;
            const PairKey key{std::min(a->InstanceId(), b->InstanceId()),
                              std::max(a->InstanceId(), b->InstanceId())};
            auto [entry, inserted] = touching_.try_emplace(key, PairState{stepCount_, a, b});
            if (inserted) {
                a->State().touching.emplace_back(key.a, key.b);
                b->State().touching.emplace_back(key.a, key.b);
            }
            const uint64_t lastSeen = entry->second.lastSeen;
            entry->second.lastSeen = stepCount_;
            // Bullet drops a compound child's contact for a step now and then while it rests: a pair
            // ends only after two steps apart, or stays while both sides slept.
            if (!inserted && (lastSeen + 2 >= stepCount_ ||
                              (AsleepThroughout(a, lastSeen) && AsleepThroughout(b, lastSeen))))
                continue;
            PendingContact ev;
            ev.keepA = a->Object()->shared_from_this();
            ev.keepB = b->Object()->shared_from_this();
            ev.a = a;
            ev.b = b;
            ev.trigger = trigger;
            if (!trigger) {
                Vec3 impulse(0);
                for (int q = p; q < points; ++q) {
                    const btManifoldPoint& cp = m->getContactPoint(q);
                    if (!Touching(cp) || ColliderOf(m->getBody0(), cp.m_index0) != a ||
                        ColliderOf(m->getBody1(), cp.m_index1) != b)
                        continue;
                    const Vec3 n = FromBt(cp.m_normalWorldOnB);
                    ev.pointsOnA.push_back(
                        {FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f), n,
                         cp.getDistance()});
                    impulse += n * cp.getAppliedImpulse();
                }
                ev.impulseOnA = impulse;
                ev.relativeVelocityA = VelocityOf(tagA) - VelocityOf(tagB);
            }
            pending_.push_back(std::move(ev));
        }
    }
    if (stepCount_ % 64 == 0) {
        for (auto it = touching_.begin(); it != touching_.end();) {
            const PairState& p = it->second;
            const bool apart = p.lastSeen + 2 < stepCount_ &&
                               !(AsleepThroughout(p.a, p.lastSeen) && AsleepThroughout(p.b, p.lastSeen));
            if (apart)
                ErasePair(it++);
            else
                ++it;
        }
    }
}

void World::DeliverContacts() {
    if (pending_.empty())
        return;
    auto events = std::move(pending_);
    pending_.clear();
    auto bodyObjectOf = [](Collider* c) -> SceneObject* {
        Rigidbody* body = c->State().body;
        if (!body || !body->Object() || body->Object() == c->Object())
            return nullptr;
        return body->Object();
    };
    for (const PendingContact& ev : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.a : ev.b;
            Collider* other = side == 0 ? ev.b : ev.a;
            SceneObject* targets[2] = {self->Object(), bodyObjectOf(self)};
            if (ev.trigger) {
                for (SceneObject* t : targets) {
                    if (t)
                        engine_.SendTriggerContact(*t, *other);
                }
                continue;
            }
            Contact contact;
            contact.thisCollider = self;
            contact.collider = other;
            contact.object = other->Object();
            contact.body = other->State().body;
            contact.points = ev.pointsOnA;
            contact.relativeVelocity = ev.relativeVelocityA;
            contact.impulse = ev.impulseOnA;
            if (side == 1) {
                for (auto& p : contact.points)
                    p.normal = -p.normal;
                contact.relativeVelocity = -contact.relativeVelocity;
                contact.impulse = -contact.impulse;
            }
            for (SceneObject* t : targets) {
                if (t)
                    engine_.SendContact(*t, contact);
            }
        }
    }
}

}  // namespace engine::physics_internal
