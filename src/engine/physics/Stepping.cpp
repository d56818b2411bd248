#include <algorithm>
#include <cmath>

#include "engine/physics/World.h"

namespace engine::physics_internal {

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
    for (const BodySlot& slot : bodies_) {
        if (slot.idle)
            continue;  // asleep as long as it stays idle (UpdateIdle)
        BodyState& s = *slot.state;
        const bool active = slot.rb->isActive();
        if (active != s.wasActive) {
            (active ? s.wokeAt : s.sleptAt) = stepCount_;
            s.wasActive = active;
        }
        if (slot.kinematic || !active)
            continue;
        ClampSpin(*slot.body);
        WriteBack(*slot.body);
    }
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
