#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/World.h"

namespace engine::physics_internal {
namespace {

// A moving body goes out of reach this far below the lowest thing that does not move under its own
// physics, and comes back once it is less far below than kBackInReach (so it does not flicker).
constexpr float kOutOfReach = 2;
constexpr float kBackInReach = 1;

}  // namespace

void World::Step(float dt) {
    if (dt <= 0)
        return;
    ++stepCount_;
    Sync();
    BeforeStep(dt);
    dynamics_->stepSimulation(dt, 0, dt);
    AfterStep();
    contacts_.Collect(*dispatcher_, stepCount_);
}

void World::BeforeStep(float dt) {
    for (const BodySlot& slot : bodies_) {
        if (slot.idle)
            continue;
        Rigidbody& b = *slot.body;
        BodyState& s = *slot.state;
        btRigidBody& rb = *slot.rb;
        // A dynamic body whose object's pose was not set since the last step needs nothing from it.
        if (slot.kinematic || !s.watchingPose || s.pose.set)
            SyncFromObject(b, *slot.object, slot.kinematic);
        if (!slot.kinematic && rb.isActive()) {
            if (s.pendingDv != Vec3(0) || s.pendingDw != Vec3(0)) {
                rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(s.pendingDv));
                if (!b.freezeRotation_)
                    rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(s.pendingDw));
                s.pendingDv = Vec3(0);
                s.pendingDw = Vec3(0);
                ClampSpin(b);
            }
            s.stepStartVelocity = FromBt(rb.getLinearVelocity());
            if (s.dampingStep != dt)
                ApplyDamping(b, dt);
        }
        if (s.hasTriggers)
            PlaceTriggers(b);
    }
    PlaceStaticColliders();
}

void World::AfterStep() {
    if (bodiesUnsorted_) {
        // Parents write their pose before their children, so each child's local pose comes out right.
        std::stable_sort(bodies_.begin(), bodies_.end(), [](const BodySlot& a, const BodySlot& b) {
            return a.state->depth != b.state->depth ? a.state->depth < b.state->depth
                                                    : a.state->order < b.state->order;
        });
        bodiesUnsorted_ = false;
        ReindexSlots(0);
    }
    // A body that fell off the level's edge has nothing left to touch but others falling with it, yet
    // its bounds would be updated and searched for pairs every step while it falls. Below everything
    // that stays put (as that stood after the last step), it keeps falling and its joints hold, but it
    // leaves the broadphase.
    const bool anyUnmoved = std::isfinite(lowestUnmoved_);
    float lowest = lowestStatic_;  // PlaceStaticColliders, before the step
    for (const BodySlot& slot : bodies_) {
        if (slot.idle)
            continue;  // asleep as long as it stays idle (UpdateIdle)
        BodyState& s = *slot.state;
        const bool active = slot.rb->isActive();
        if (active != s.wasActive) {
            (active ? s.wokeAt : s.sleptAt) = stepCount_;
            s.wasActive = active;
        }
        if (slot.kinematic) {
            if (s.reach >= 0)
                lowest = std::min(lowest, slot.rb->getWorldTransform().getOrigin().y() - s.reach);
            if (s.outOfReach)
                SetOutOfReach(*slot.body, false);
            continue;
        }
        if (!active)
            continue;
        ClampSpin(*slot.body);
        WriteBack(*slot.body);
        if (s.reach < 0)
            continue;  // nothing to touch with
        const float y = slot.rb->getWorldTransform().getOrigin().y();
        if (!s.outOfReach && anyUnmoved && y + s.reach < lowestUnmoved_ - kOutOfReach)
            SetOutOfReach(*slot.body, true);
        else if (s.outOfReach && !(y + s.reach < lowestUnmoved_ - kBackInReach))
            SetOutOfReach(*slot.body, false);
    }
    lowestUnmoved_ = lowest;
}

void World::UpdateReach(Rigidbody& b) {
    BodyState& s = b.State();
    float reach = -1;
    btVector3 center;
    btScalar radius = 0;
    if (!s.solids.empty()) {
        s.rb->getCollisionShape()->getBoundingSphere(center, radius);
        reach = center.length() + radius;
    }
    for (const Collider* c : s.triggers) {
        const ColliderState& cs = c->State();
        cs.object->getCollisionShape()->getBoundingSphere(center, radius);
        reach = std::max(reach, (cs.localToBody * center).length() + radius);
    }
    s.reach = reach;
}

void World::MarkOutOfReach(BodyState& s, bool out) {
    s.outOfReach = out;
    s.tag.outOfReach = out;
    for (Collider* c : s.triggers)
        c->State().tag.outOfReach = out;
}

void World::SetOutOfReach(Rigidbody& b, bool out) {
    BodyState& s = b.State();
    btRigidBody& rb = *s.rb;
    std::vector<btCollisionObject*> objects{&rb};
    for (Collider* c : s.triggers)
        objects.push_back(c->State().object.get());
    MarkOutOfReach(s, out);
    if (out) {
        rb.setCcdMotionThreshold(0);  // nothing down there to sweep against
        for (btCollisionObject* object : objects) {
            DropPairsOf(*object);
            HideFromBroadphase(*object);
        }
        return;
    }
    if (!b.isKinematic_)
        SetSweepAgainstTunnelling(rb, s.solids.empty());
    for (btCollisionObject* object : objects)
        dynamics_->updateSingleAabb(object);
    if (b.isKinematic_ && s.solids.empty())
        HideFromBroadphase(rb);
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

void World::ClampSpin(Rigidbody& b) {
    btRigidBody& rb = *b.State().rb;
    const btVector3 w = rb.getAngularVelocity();
    const float maxW = b.maxAngularVelocity_;
    if (w.length2() > maxW * maxW)
        rb.setAngularVelocity(w * (maxW / w.length()));
}

}  // namespace engine::physics_internal
