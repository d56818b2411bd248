/*
 * Ties a component's physics settings to a Bullet body held in its BodyState. Setters store the
 * value and then change the Bullet body directly, reset the damping marker, or report the change
 * to the World. Forces and torques do not touch the body at once: they add up as velocity changes
 * in pendingDv and pendingDw, which World::BeforeStep adds to an active body and then clears.
 * Velocities are read from Bullet, while the pose comes from Bullet or from the scene object,
 * depending on whether the body is being simulated.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/World.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;
using physics_internal::World;

Rigidbody::Rigidbody() : state_(std::make_unique<physics_internal::BodyState>()) {
    auto& s = *state_;
    // The body exists from construction on, with an empty compound, so setters can reach it before
    // it joins a world. The null argument means no motion state: poses are read from and written
    // to the body's transform directly.
    s.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, s.compound.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    s.rb = std::make_unique<btRigidBody>(info);
}

Rigidbody::~Rigidbody() {
    if (state_->world)
        state_->world->RemoveBody(*this);
}

void Rigidbody::Fields(FieldVisitor& f) {
    f.Field("mass", mass_);
    f.Field("drag", drag_);
    f.Field("angularDrag", angularDrag_);
    f.Field("useGravity", useGravity_);
    f.Field("isKinematic", isKinematic_);
    f.Field("freezeRotation", freezeRotation_);
    f.Field("maxAngularVelocity", maxAngularVelocity_);
}

void Rigidbody::OnEnable() {
    World& world = World::Of(Object()->GetEngine());
    world.AddBody(*this);
    // Syncs now instead of waiting for the sync at the start of the next Step.
    world.Sync();
}

void Rigidbody::OnDisable() {
    if (state_->world)
        state_->world->RemoveBody(*this);
}

void Rigidbody::OnHierarchyChanged() {
    if (state_->world)
        state_->world->BodyChanged(*this);
}

void Rigidbody::OnLayerChanged() {
    if (state_->world)
        state_->world->BodyChanged(*this);
}

// Outside a world this does nothing; the new value just stays in its field.
void Rigidbody::ApplyMaterial() {
    if (state_->world) {
        state_->world->BodyChanged(*this);
        state_->world->Sync();
    }
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps force / mass finite; zero and negative masses become 1e-6.
    mass_ = std::max(mass, 1e-6f);
    ApplyMaterial();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    // BeforeStep does not consume pending changes of a kinematic body. Without this reset, a push
    // given before the body became kinematic would still be applied after it turns dynamic again.
    if (!kinematic) {
        state_->pendingDv = Vec3(0);
        state_->pendingDw = Vec3(0);
    }
    ApplyMaterial();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMaterial();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    // No step has a length of -1, so the next BeforeStep that finds the body active converts the
    // damping again.
    state_->dampingStep = -1;
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    state_->dampingStep = -1;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // A zero angular factor stops Bullet from turning the body through torques, but spin it
    // already has would carry on, so that is cleared too.
    state_->rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) {
        state_->rb->setAngularVelocity(btVector3(0, 0, 0));
        state_->pendingDw = Vec3(0);
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Takes effect in World::ClampSpin, which scales the spin down and keeps its axis; 0 stops all
    // spin.
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

Vec3 Rigidbody::Velocity() const {
    if (isKinematic_)
        return Vec3(0);
    return FromBt(state_->rb->getLinearVelocity());
}

namespace {
// A single NaN or infinity would spread through the body's velocity into its pose, so callers drop
// such input whole.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void Rigidbody::SetVelocity(const Vec3& v) {
    if (isKinematic_ || !Finite(v))
        return;
    state_->rb->setLinearVelocity(ToBt(v));
    // Setting zero does not wake the body, so a resting one stays asleep.
    if (v != Vec3(0))
        state_->rb->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (isKinematic_)
        return Vec3(0);
    return FromBt(state_->rb->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic_ || freezeRotation_ || !Finite(w))
        return;
    state_->rb->setAngularVelocity(ToBt(w));
    if (w != Vec3(0))
        state_->rb->activate(true);
}

Vec3 Rigidbody::Position() const {
    // BeforeStep skips idle bodies, so their Bullet transform may be out of date and the object's
    // pose is used.
    if (!state_->world || state_->idle)
        return Object() ? Object()->Position() : Vec3(0);
    return FromBt(state_->rb->getWorldTransform().getOrigin());
}

Quat Rigidbody::Rotation() const {
    if (!state_->world || state_->idle)
        return Object() ? Object()->Rotation() : math::Identity();
    return FromBt(state_->rb->getWorldTransform().getRotation());
}

void Rigidbody::Sleep() {
    if (isKinematic_)
        return;
    auto& rb = *state_->rb;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // BeforeStep leaves pending changes alone while a body sleeps; kept here, they would kick it
    // on waking.
    state_->pendingDv = Vec3(0);
    state_->pendingDw = Vec3(0);
    rb.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!isKinematic_)
        state_->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return !isKinematic_ && state_->rb->getActivationState() == ISLAND_SLEEPING;
}

namespace {
float FixedStep(const Rigidbody& body) {
    const SceneObject* o = body.Object();
    // 0.02 stands in for the fixed step when the body has no object to reach the engine through.
    return o ? o->GetEngine().GetTime().fixedDeltaTime : 0.02f;
}
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_ || !Finite(force))
        return;
    const float dt = FixedStep(*this);
    const float mass = std::max(mass_, 1e-6f);  // a file may say 0
    // Each mode is reduced to a change of velocity. With mass 2, a force of 10 and a step of 0.02,
    // Force adds 0.1, Acceleration 0.2, Impulse 5 and VelocityChange 10.
    switch (mode) {
        case ForceMode::Force:
            state_->pendingDv += force / mass * dt;
            break;
        case ForceMode::Acceleration:
            state_->pendingDv += force * dt;
            break;
        case ForceMode::Impulse:
            state_->pendingDv += force / mass;
            break;
        case ForceMode::VelocityChange:
            state_->pendingDv += force;
            break;
    }
    // Needed for the push to arrive, since BeforeStep applies pending changes to active bodies
    // only.
    state_->rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_ || freezeRotation_ || !Finite(torque))
        return;
    if (state_->world)
        state_->world->Sync();  // the inertia must match the current shape
    const float dt = FixedStep(*this);
    // Turns a torque into angular acceleration with the world-space inverse inertia. Acceleration
    // and VelocityChange bypass it, just as they bypass the mass in AddForce.
    auto inertia = [&](const Vec3& t) {
        return FromBt(state_->rb->getInvInertiaTensorWorld() * ToBt(t));
    };
    switch (mode) {
        case ForceMode::Force:
            state_->pendingDw += inertia(torque) * dt;
            break;
        case ForceMode::Acceleration:
            state_->pendingDw += torque * dt;
            break;
        case ForceMode::Impulse:
            state_->pendingDw += inertia(torque);
            break;
        case ForceMode::VelocityChange:
            state_->pendingDw += torque;
            break;
    }
    state_->rb->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    AddForce(force, mode);
    // The torque is the lever arm from the body's position crossed with the force: an arm of
    // (1,0,0) and a force of (0,2,0) give (0,0,2). With frozen rotation only the push remains.
    AddTorque(glm::cross(position - Position(), force), mode);
}

Vec3 Rigidbody::ClosestPoint(const Vec3& point) const {
    std::vector<Collider*> solids;
    if (state_->world) {
        state_->world->Sync();
        solids = state_->solids;
    } else if (Object()) {
        // Outside a world there is no solids list, so it is gathered from the hierarchy; the
        // attachment test leaves out colliders that belong to another body further down.
        for (Collider* c : Object()->GetComponentsInChildren<Collider>())
            if (!c->IsTrigger() && c->AttachedRigidbody() == this)
                solids.push_back(c);
    }
    if (solids.empty())
        return Position();
    Vec3 best = solids[0]->ClosestPoint(point);
    float bestDistance = glm::length(best - point);
    for (size_t i = 1; i < solids.size(); ++i) {
        const Vec3 p = solids[i]->ClosestPoint(point);
        const float d = glm::length(p - point);
        // The strict comparison lets the earlier collider win a tie.
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

void Rigidbody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_)
        return;
    const Vec3 closest = ClosestPoint(center);
    const float distance = glm::length(closest - center);
    float strength = 1;
    if (radius > 0) {
        // The falloff uses the distance to the real center, not the lowered one. With radius 10, a
        // distance of 4 gives strength 0.6 and a distance of 10 gives 0.
        if (distance > radius)
            return;
        strength = 1 - distance / radius;
    }
    // Lowering the origin tilts the push upwards: with the center at zero, a modifier of 4 and a
    // closest point of (3,0,0), the direction becomes (0.6,0.8,0).
    const Vec3 origin = center - Vec3(0, upwardsModifier, 0);
    Vec3 direction = math::SafeNormalize(closest - origin);
    // When the closest point coincides with the origin there is no direction to take, so the
    // body's position is tried, then straight up.
    if (direction == Vec3(0))
        direction = math::SafeNormalize(Position() - origin);
    if (direction == Vec3(0))
        direction = math::kUp;
    AddForceAtPosition(direction * (force * strength), closest, mode);
}

}  // namespace engine
