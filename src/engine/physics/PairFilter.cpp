/*
 * Decides which objects the broadphase may pair and keeps, for each body, a list of the proxies it
 * is paired with. PairTracker updates the lists in the ObjectTags as pairs come and go.
 * World::DropPairsOf removes a body's pairs from its list, and World::AddPairsAround searches the
 * space around an object and offers each neighbour to the pair cache again.
 */
#include "engine/physics/PairFilter.h"

#include <algorithm>
#include <vector>

#include "engine/physics/World.h"

namespace engine::physics_internal {
namespace {

constexpr float kPairSearchMargin = 0.1f;  // more than the broadphase fattens bounds by

ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

// The last entry fills the gap, so the order is not kept: erasing p from p, q, r leaves r, q. A
// proxy that is not listed is ignored.
void EraseOne(std::vector<btBroadphaseProxy*>& pairs, const btBroadphaseProxy* other) {
    const auto it = std::find(pairs.begin(), pairs.end(), other);
    if (it == pairs.end())
        return;
    *it = pairs.back();
    pairs.pop_back();
}

// Bodies and the triggers riding on them: what moves, and may have to drop its pairs.
ObjectTag* TrackedTagOf(const btBroadphaseProxy* proxy) {
    ObjectTag* tag = TagOf(proxy);
    return tag && tag->body ? tag : nullptr;
}

// Collects the proxies whose bounds meet a box.
struct ProxiesInBox final : btBroadphaseAabbCallback {
    std::vector<btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
};

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both directions must agree: each side's group has to be in the other's mask.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Without two collision objects there is nothing more to judge, so the layer test alone
    // decides.
    if (!a || !b)
        return true;
    const auto* tagA = static_cast<const ObjectTag*>(a->getUserPointer());
    const auto* tagB = static_cast<const ObjectTag*>(b->getUserPointer());
    // Either side can veto. checkCollideWith is asked both ways because each object answers from
    // its own exclusions.
    if ((tagA && (tagA->shapeless || tagA->outOfReach)) || (tagB && (tagB->shapeless || tagB->outOfReach)) ||
        !a->checkCollideWith(b) || !b->checkCollideWith(a))
        return false;
    // A trigger pair only tells someone something: where no one hears it, it is not worth finding.
    if ((!a->hasContactResponse() || !b->hasContactResponse()) && !(tagA && tagA->heard) &&
        !(tagB && tagB->heard))
        return false;
    // One dynamic side is enough, whether the other is solid or a trigger.
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject())
        return true;
    if (a->hasContactResponse() && b->hasContactResponse())
        return false;
    // Here neither side is dynamic and at least one is a trigger. A static trigger and a static
    // wall are refused, while a kinematic body entering that trigger is paired.
    return !a->isStaticObject() || !b->isStaticObject();
}

// When both sides have bodies, each lists the other, so removal has to erase from both lists. The
// null return is harmless, as the cache itself owns the pair.
btBroadphasePair* PairTracker::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    if (ObjectTag* tag = TrackedTagOf(p0))
        tag->pairs.push_back(p1);
    if (ObjectTag* tag = TrackedTagOf(p1))
        tag->pairs.push_back(p0);
    return nullptr;
}

void* PairTracker::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) {
    if (ObjectTag* tag = TrackedTagOf(p0))
        EraseOne(tag->pairs, p1);
    if (ObjectTag* tag = TrackedTagOf(p1))
        EraseOne(tag->pairs, p0);
    return nullptr;
}

void World::DropPairsOf(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
    if (!proxy || !tag)
        return;
    btOverlappingPairCache* cache = dynamics_->getPairCache();
    // Iterates over a copy because each removal can call back into PairTracker, which erases from
    // tag->pairs and would invalidate the loop.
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
    // Bounds from 0 to 1 on an axis are searched from -0.1 to 1.1. A margin smaller than the
    // broadphase's own would miss pairs it would have made.
    broadphase_->aabbTest(proxy->m_aabbMin - fat, proxy->m_aabbMax + fat, box);
    btOverlappingPairCache* cache = dynamics_->getPairCache();
    for (btBroadphaseProxy* other : box.found) {
        // The box also finds the object itself, which must not be paired with itself. A pair the
        // cache already holds is not added twice.
        if (other != proxy)
            cache->addOverlappingPair(proxy, other);
    }
}

}  // namespace engine::physics_internal
