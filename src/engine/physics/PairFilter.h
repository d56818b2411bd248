#pragma once
// Private to the physics facility: the broadphase's rule for which objects are paired at all, and the
// callback that keeps each body's pairs so they can be dropped without a walk over every pair.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

// The layer matrix, and no pair at all where no contact could ever be reported: nothing on either side
// moves under its own physics and neither is a trigger (kinematic ragdoll bones among themselves and on
// the ground), a trigger with no body on either side, or a trigger where no component on either side
// hears contacts (one walking human's trigger and another's). A body that changes kind, shape or layer
// has its pairs dropped and judged again (World::RebuildBody).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Only bodies are rebuilt in place, so only their pairs are kept (the ground alone is in hundreds).
struct PairTracker final : btOverlappingPairCallback {
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

}  // namespace engine::physics_internal
