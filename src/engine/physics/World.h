#pragma once
// Private to the physics facility: the Bullet world behind one engine, and the state each component
// keeps in it. Nothing here reaches game code.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_internal {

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
    // The broadphase pairs this object is in, kept by the pair cache's callbacks: its pairs can be
    // dropped without a walk over every pair of the world.
    std::vector<btBroadphaseProxy*> pairs;
};

struct BodyState {
    World* world = nullptr;  // set while the body is in the world
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // kept alive while the compound uses them
    std::vector<Collider*> solids;                               // compound child order
    std::vector<Collider*> triggers;
    ObjectTag tag;
    bool shapeDirty = true;
    bool queued = false;
    Vec3 pendingDv{0};
    Vec3 pendingDw{0};
    // Local pose written after the last step, to notice the object being moved by hand.
    Vec3 writtenPos{0};
    Quat writtenRot{1, 0, 0, 0};
    SceneObject* writtenParent = nullptr;
    Vec3 stepStartVelocity{0};
    // Steps at which the body was last seen falling asleep and waking (for contacts skipped while asleep).
    uint64_t sleptAt = 0;
    uint64_t wokeAt = 0;
    bool wasActive = true;
    float dampingStep = -1;  // fixed step the Bullet damping was converted for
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

class World {
public:
    // The world of `engine`, made on first use; it lives as long as the engine.
    static World& Of(Engine& engine);
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& GetEngine() { return engine_; }
    btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
    bool Alive() const { return phase_.Connected(); }

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);  // kinematic flag, mass, layer, place in the hierarchy
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    // Its pairs start over: a collider turned trigger (or back) touches anew.
    void ForgetPairsOf(Collider& collider) { ForgetPairs({&collider}); }
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);

    // Brings the Bullet world in line with the components (done before every step and query).
    void Sync();
    void Step(float dt);
    void DeliverContacts();

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);

    int GroupOf(int layer) const { return static_cast<int>(1u << layer); }
    int MaskOf(int layer) const;

    // Queries.
    std::vector<RaycastHit> Raycast(const math::Ray& ray, float maxDistance, uint32_t mask,
                                    QueryTriggers triggers, bool all);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                         QueryTriggers triggers);

    // The collider a contact or a hit on `object` refers to (child index for compounds).
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    static Rigidbody* FindBody(const Collider& collider);
    // The joint is on the body's object, connects to it, or acts on it now.
    static bool Involves(const Joint& joint, const Rigidbody& body);

private:
    struct PendingContact {
        std::shared_ptr<EngineObject> keepA, keepB;
        Collider* a;
        Collider* b;
        bool trigger;
        std::vector<ContactPoint> pointsOnA;  // normals from B towards A
        Vec3 relativeVelocityA{0};
        Vec3 impulseOnA{0};
    };
    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };

    void ResolveCollider(Collider& c);
    void DetachCollider(Collider& c);
    void RebuildBody(Rigidbody& b);
    void RebuildBodyInPlace(Rigidbody& b, btCollisionShape* shape);
    void DropPairsOf(btCollisionObject& object);
    void AddPairsAround(btCollisionObject& object);
    void AddBodyToWorld(Rigidbody& b);
    void RemoveBodyFromWorld(Rigidbody& b);
    void RebuildJoint(Joint& j);
    void DropJoint(Joint& j);
    void ApplyMassAndFlags(Rigidbody& b);
    void SettleKinematic(Rigidbody& b);
    static void SetSweepAgainstTunnelling(btRigidBody& rb, bool shapeless);
    void ApplyDamping(Rigidbody& b, float dt);
    void PlaceTriggers(Rigidbody& b);
    void PlaceStaticColliders();
    void SyncFromObject(Rigidbody& b);
    void MoveBodyToObject(Rigidbody& b, bool teleport);
    void ClampSpin(Rigidbody& b);
    void BeforeStep(float dt);
    void AfterStep();
    void CollectContacts();
    void QueueBody(Rigidbody& b);
    void QueueCollider(Collider& c);
    void QueueJoint(Joint& j);

    Engine& engine_;
    ScopedConnection phase_;
    Vec3 gravity_{0, -9.81f, 0};

    // Both outlive the pair cache that points to them.
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btOverlappingPairCallback> pairTracker_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<Rigidbody*> bodies_;    // ordered by depth in the hierarchy, then by joining order
    std::vector<Collider*> colliders_;  // in joining order
    std::vector<Collider*> staticColliders_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Joint*> dirtyJoints_;
    bool bodiesUnsorted_ = false;
    uint64_t nextOrder_ = 1;

    struct PairState {
        uint64_t lastSeen;
        Collider* a;
        Collider* b;
    };
    bool AsleepThroughout(const Collider* c, uint64_t lastSeen) const;
    void ForgetPairs(const std::vector<Collider*>& colliders);
    void ErasePair(std::unordered_map<PairKey, PairState, PairHash>::iterator it);

    // Touching pairs and the step they were last seen touching. Pairs whose sides both sleep are not
    // looked at; they stay touching until one side wakes.
    std::unordered_map<PairKey, PairState, PairHash> touching_;
    uint64_t stepCount_ = 0;
    std::vector<PendingContact> pending_;
};

}  // namespace engine::physics_internal
