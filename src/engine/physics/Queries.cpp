/*
 * Answers ray and sphere queries against the physics world. The public Physics functions pick an
 * engine and forward to its World, which syncs, rejects unusable input, and runs a Bullet ray or
 * contact test with a callback that filters by layer and trigger. The raw hits are then mapped to
 * colliders and sorted, so results do not depend on the order in which Bullet visits objects.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;
using physics_internal::World;

namespace physics_internal {
namespace {

// Bullet rays need an end point; "as far as it goes" stops here.
constexpr float kLongestRay = 100000.0f;

// Catches NaN as well as infinity, in any component.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Accepts(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    // Only the object's group is compared with the query's mask. The object's own collision mask
    // plays no part, so a query can find layers that do not collide with each other.
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0)
        return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The no-contact-response flag is what marks a trigger here.
    if (triggers == QueryTriggers::Ignore &&
        (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
        return false;
    return object->getUserPointer() != nullptr;
}

// A hit as Bullet reports it, before it is mapped to a collider: fraction runs from 0 at the ray's
// start to 1 at its end, and child is -1 when Bullet gives no shape info.
struct RayHit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int child;
};

// Either gathers all hits or keeps one, the nearest so far, at hits[0].
struct RayCallback final : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    QueryTriggers triggers;
    bool all;
    std::vector<RayHit> hits;

    RayCallback(uint32_t m, QueryTriggers t, bool a) : mask(m), triggers(t), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet may report the normal in the object's space; rotating by its basis brings it to
        // world space. Translation must not apply to a direction.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Compounds name their child in the triangle index of the shape info.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        RayHit hit{r.m_collisionObject, r.m_hitFraction, normal.normalized(), child};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            // Returning the unchanged fraction leaves the ray at full length. Returning the hit's
            // own fraction would hide the objects behind it.
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hits.empty() || hit.fraction < hits[0].fraction)
            hits.assign(1, hit);
        // Shortens the ray to this hit, so Bullet can pass over what lies farther away.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    uint32_t mask;
    QueryTriggers triggers;
    const World* world;
    std::vector<Collider*> found;

    OverlapCallback(const btCollisionObject* p, uint32_t m, QueryTriggers t, const World* w)
        : probe(p), mask(m), triggers(t), world(w) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart. Those with a gap above 0.0001
        // are dropped, while touching and overlapping ones, at zero or below, stay.
        if (cp.getDistance() > 1e-4f)
            return 0;
        // The probe can arrive on either side, and the child index must come from the same side as
        // the other object.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        const int child = firstIsProbe ? index1 : index0;
        // Runs for each contact point, so one collider can be added several times; OverlapSphere
        // removes the repeats.
        if (Collider* c = world->ColliderOf(other, child))
            found.push_back(c);
        return 0;
    }
};

}  // namespace

std::vector<RaycastHit> World::Raycast(const math::Ray& ray, float maxDistance, uint32_t mask,
                                       QueryTriggers triggers, bool all) {
    Sync();
    const Vec3 direction = math::SafeNormalize(ray.direction);
    // Writing the test as !(maxDistance > 0) rejects NaN along with zero and negative distances. A
    // zero direction has no ray to follow.
    if (direction == Vec3(0) || !(maxDistance > 0) || !Finite(ray.origin) || !Finite(direction))
        return {};
    // An infinite distance becomes 100000, which keeps the end point finite.
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * length);
    RayCallback callback(mask, triggers, all);
    dynamics_->rayTest(from, to, callback);
    std::vector<RaycastHit> out;
    out.reserve(callback.hits.size());
    for (const RayHit& h : callback.hits) {
        Collider* c = ColliderOf(h.object, h.child);
        if (!c)
            continue;
        RaycastHit hit;
        // The direction has unit length, so a fraction of 0.25 on a ray of length 40 is a distance
        // of 10, whatever the length of the caller's direction.
        hit.distance = h.fraction * length;
        hit.point = ray.origin + direction * hit.distance;
        hit.normal = FromBt(h.normal);
        hit.collider = c;
        hit.body = c->State().body;
        out.push_back(hit);
    }
    // Hits at equal distance are ordered by instance id, which keeps ties repeatable.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    return out;
}

std::vector<Collider*> World::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                            QueryTriggers triggers) {
    Sync();
    // The negated comparison also rejects a NaN radius. Zero is allowed and is raised to 0.0001
    // below, so a point query still has a shape to test.
    if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center))
        return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    // The probe holds a pointer to the sphere, so both must live until contactTest returns. It is
    // never added to the world.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback(&probe, mask, triggers, this);
    dynamics_->contactTest(&probe, callback);
    auto& found = callback.found;
    // std::unique only removes neighbours, so sorting must come first: ids 7, 3, 7 become 3, 7, 7
    // and then 3, 7.
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace physics_internal

SceneObject* RaycastHit::Object() const {
    // A default RaycastHit has no collider and so gives a null object.
    return collider ? collider->Object() : nullptr;
}

bool Physics::Raycast(Engine& engine, const math::Ray& ray, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    // Asks for the nearest hit only, so the list has at most one entry. On a miss the caller's hit
    // is left untouched.
    auto hits = World::Of(engine).Raycast(ray, maxDistance, layerMask, triggers, false);
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, const math::Ray& ray, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
    return World::Of(engine).Raycast(ray, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> Physics::OverlapSphere(Engine& engine, const Vec3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
    return World::Of(engine).OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::Raycast(const math::Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    // The engine is looked up on each call, so the answer follows whichever engine is current at
    // that moment.
    return Raycast(Engine::Current(), ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const math::Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
    return RaycastAll(Engine::Current(), ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    return OverlapSphere(Engine::Current(), center, radius, layerMask, triggers);
}

Vec3 Physics::Gravity() {
    return World::Of(Engine::Current()).Gravity();
}

void Physics::SetGravity(const Vec3& gravity) {
    World::Of(Engine::Current()).SetGravity(gravity);
}

}  // namespace engine
