#pragma once
// Private to the physics facility: which collider pairs touch, step by step, and the contact and trigger
// events of the pairs that begin touching, collected after a step and delivered after it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

class btDispatcher;

namespace engine::physics_internal {

class ContactTracker {
public:
    // Reads the manifolds of step number `step` (just taken) and queues an event for each pair that
    // begins touching.
    void Collect(btDispatcher& dispatcher, uint64_t step);
    // Sends the queued events to the objects on both sides.
    void Deliver(Engine& engine);
    // Their pairs start over: they touch anew the next time they meet.
    void Forget(const std::vector<Collider*>& colliders);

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
    struct PairState {
        uint64_t lastSeen;
        Collider* a;
        Collider* b;
    };
    using PairMap = std::unordered_map<PairKey, PairState, PairHash>;

    bool AsleepThroughout(const Collider* c, uint64_t lastSeen) const;
    void ErasePair(PairMap::iterator it);

    // Touching pairs and the step they were last seen touching. Pairs whose sides both sleep are not
    // looked at; they stay touching until one side wakes.
    PairMap touching_;
    uint64_t step_ = 0;
    std::vector<PendingContact> pending_;
};

}  // namespace engine::physics_internal
