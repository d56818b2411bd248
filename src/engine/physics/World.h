#pragma once
// Private to the physics facility: the Bullet world behind one engine. Nothing here reaches game code.
// Its work is split by concept: World.cpp (lifetime, components joining and leaving), Building.cpp
// (Bullet objects made from the components), PairFilter.cpp (which objects are paired), Sync.cpp (poses
// to and from Bullet), Stepping.cpp (one fixed step) and Contacts.cpp (touching pairs and their events).

#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "engine/physics/States.h"

namespace engine::physics_internal {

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
    void ForgetPairsOf(Collider& collider) { contacts_.Forget({&collider}); }
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);

    // Brings the Bullet world in line with the components (done before every step and query).
    void Sync();
    void Step(float dt);
    void DeliverContacts() { contacts_.Deliver(engine_); }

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
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    static Rigidbody* FindBody(const Collider& collider);
    // The joint is on the body's object, connects to it, or acts on it now.
    static bool Involves(const Joint& joint, const Rigidbody& body);

private:
    // World.cpp: components joining, leaving and changing wait in queues for the next Sync.
    void ListenerCreated(SceneObject& o);
    void QueueBody(Rigidbody& b);
    void QueueCollider(Collider& c);
    void QueueJoint(Joint& j);
    // A dynamic body is told when its object's pose is set (SceneObject::WatchPose); a kinematic one
    // takes its object's pose every step anyway, and animated bones would only keep telling it.
    static void WatchPose(Rigidbody& b, bool watch);
    static void StopWatchingPose(Rigidbody& b);

    // Building.cpp: the Bullet objects made from the components.
    void ResolveCollider(Collider& c);
    void DetachCollider(Collider& c);
    void RebuildBody(Rigidbody& b);
    void ApplyMassAndFlags(Rigidbody& b);
    void SettleKinematic(Rigidbody& b);
    static void SetSweepAgainstTunnelling(btRigidBody& rb, bool shapeless);
    void HideFromBroadphase(btCollisionObject& object);
    void RebuildJoint(Joint& j);
    void DropJoint(Joint& j);

    // PairFilter.cpp: a rebuilt body's pairs, dropped and judged anew.
    void DropPairsOf(btCollisionObject& object);
    void AddPairsAround(btCollisionObject& object);

    // Sync.cpp: poses from the objects into Bullet and back.
    void MoveBodyToObject(Rigidbody& b, bool teleport);
    void SyncFromObject(Rigidbody& b, const SceneObject& o, bool kinematic);
    void PlaceTriggers(Rigidbody& b);
    // Also notes the lowest bound of every static collider (lowestStatic_), in the same pass.
    void PlaceStaticColliders();
    void WriteBack(Rigidbody& b);

    // Stepping.cpp: one fixed step.
    void BeforeStep(float dt);
    void AfterStep();
    void ApplyDamping(Rigidbody& b, float dt);
    void ClampSpin(Rigidbody& b);
    // Moving bodies below everything that stays put leave the broadphase, and come back when they
    // rise again, are moved by hand or rebuilt.
    static void UpdateReach(Rigidbody& b);
    static void MarkOutOfReach(BodyState& s, bool out);
    void SetOutOfReach(Rigidbody& b, bool out);

    Engine& engine_;
    ScopedConnection phase_;
    ScopedConnection listeners_;
    Vec3 gravity_{0, -9.81f, 0};

    // Both outlive the pair cache that points to them.
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btOverlappingPairCallback> pairTracker_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    // What every step reads of each body, side by side: a thousand resting bodies are otherwise a
    // thousand waits on pointers to pointers.
    struct BodySlot {
        Rigidbody* body;
        BodyState* state;
        btRigidBody* rb;
        SceneObject* object;
        bool idle = false;       // BodyState::idle: the steps pass it by
        bool kinematic = false;  // as the component says since the body was last rebuilt
    };
    void ReindexSlots(size_t from);
    void UpdateIdle(Rigidbody& b);
    void UpdateIdleAround(Rigidbody& b);  // and every body linked to it by a joint
    std::vector<BodySlot> bodies_;        // ordered by depth in the hierarchy, then by joining order
    std::vector<Collider*> colliders_;    // in joining order
    std::vector<Collider*> staticColliders_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Joint*> dirtyJoints_;
    bool bodiesUnsorted_ = false;
    uint64_t nextOrder_ = 1;

    ContactTracker contacts_;
    uint64_t stepCount_ = 0;
    // The bottom of the lowest static collider or kinematic body with colliders after the last step.
    float lowestUnmoved_ = std::numeric_limits<float>::infinity();
    float lowestStatic_ = std::numeric_limits<float>::infinity();
};

}  // namespace engine::physics_internal
