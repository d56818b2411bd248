/*
 * Keeps an agent's tuning values and walk state, and passes the real work to the nav world, which
 * as a friend can reach the private state. Enabling attaches the agent and disabling or destroying
 * it detaches it. Calls that need the crowd first check for a world and an attachment, so on an
 * unattached agent queries give neutral answers and commands move nothing.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    // Normally OnDisable has already let go; this covers an agent freed without its hooks.
    if (world_ && attached_)
        world_->Detach(*this);
}

void NavMeshAgent::Fields(FieldVisitor& f) {
    f.Field("radius", radius);
    f.Field("height", height);
    f.Field("baseOffset", baseOffset);
    f.Field("speed", speed);
    f.Field("acceleration", acceleration);
    f.Field("angularSpeed", angularSpeed);
    f.Field("stoppingDistance", stoppingDistance);
    f.Field("areaMask", areaMask);
    f.Field("obstacleAvoidanceType", obstacleAvoidanceType);
    f.Field("updatePosition", updatePosition);
    f.Field("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
    if (!Object())
        return;
    // The world is kept across disabling, and the shared pointer keeps it alive for the Detach in
    // the destructor.
    if (!world_)
        world_ = NavWorld::For(Object()->GetEngine());
    world_->Attach(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_ && attached_)
        world_->Detach(*this);
}

bool NavMeshAgent::IsOnNavMesh() const {
    return world_ && attached_ && world_->IsOnMesh(*this);
}

bool NavMeshAgent::PathPending() const {
    return world_ && attached_ && world_->PathPending(*this);
}

bool NavMeshAgent::HasPath() const {
    // An agent that has arrived has no path, although Destination() still returns where it went.
    return IsOnNavMesh() && hasDestination_ && !arrived_ && !PathPending();
}

float NavMeshAgent::RemainingDistance() const {
    // Infinity keeps a test such as remaining <= stoppingDistance false while detached; 0 would
    // read as arrived.
    return (world_ && attached_) ? world_->RemainingDistance(*this) : kUnknownDistance;
}

Vec3 NavMeshAgent::Destination() const {
    if (hasDestination_)
        return destination_;
    return Object() ? Object()->Position() : Vec3(0);
}

Vec3 NavMeshAgent::Velocity() const {
    return (world_ && attached_) ? world_->Velocity(*this) : Vec3(0);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    return world_ && attached_ && world_->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (world_ && attached_)
        world_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    return world_ && attached_ && world_->Warp(*this, position);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Stored before the push, which hands over the whole agent; while detached the value is just
    // kept.
    isStopped_ = stopped;
    PushParameters();
}

void NavMeshAgent::SetSpeed(float v) {
    speed = v;
    PushParameters();
}

void NavMeshAgent::SetAcceleration(float v) {
    acceleration = v;
    PushParameters();
}

void NavMeshAgent::PushParameters() {
    if (world_ && attached_)
        world_->PushParameters(*this);
}

}  // namespace engine
