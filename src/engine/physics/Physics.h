#pragma once
// Physics vocabulary shared by bodies, colliders and game code: force modes, contacts, ray hits, and the
// static query facade over the current engine's physics world.
//
// Semantics the game's numbers were tuned for: a fixed step (the project's, 0.02 s by default), gravity
// (0, -9.81, 0), forces applied on the next fixed step, enter-only contact events delivered after the step.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Engine;

// How AddForce and AddTorque turn their vector into a change of velocity on the next fixed step:
//   Force: dv = F / m * dt, Acceleration: dv = a * dt, Impulse: dv = J / m, VelocityChange: dv = v.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // points from the other collider towards this one
    float separation = 0;  // negative while the two overlap
};

// What one side of a newly touching pair is told. "Other" is always the far side. The pointers are valid
// during the call; keep a Handle to anything needed later.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;   // the other collider
    SceneObject* object = nullptr;  // the other collider's object
    Rigidbody* body = nullptr;      // the other collider's body, or null for a static collider
    std::vector<ContactPoint> points;
    Vec3 relativeVelocity{0};  // this side's velocity minus the other's, at the end of the step
    Vec3 impulse{0};           // total impulse the solver applied to this side in the step

    const ContactPoint& GetContact(size_t index) const { return points.at(index); }
    size_t ContactCount() const { return points.size(); }
};

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;  // the collider's body, or null
    SceneObject* Object() const;
};

struct Physics {
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance. The ray's direction need not be unit length.
    static bool Raycast(const math::Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const math::Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, in the order the colliders were made.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = LayerMask::kEverything,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);

    // The same, against a given engine rather than the current one.
    static bool Raycast(Engine& engine, const math::Ray& ray, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask, QueryTriggers triggers);
    static std::vector<RaycastHit> RaycastAll(Engine& engine, const math::Ray& ray, float maxDistance,
                                              uint32_t layerMask, QueryTriggers triggers);
    static std::vector<Collider*> OverlapSphere(Engine& engine, const Vec3& center, float radius,
                                                uint32_t layerMask, QueryTriggers triggers);
};

namespace physics_internal {
class World;
struct BodyState;
struct ColliderState;
struct JointState;
}  // namespace physics_internal

}  // namespace engine
