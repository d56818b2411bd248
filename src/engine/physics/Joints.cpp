/*
 * Ties a joint's component life to the physics world: enabling adds it, disabling or destruction
 * removes it, and changes to settings or hierarchy are reported in between. Apart from enabling,
 * these calls reach the world through state_->world and skip it when that is null.
 */
#include "engine/physics/Joints.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/World.h"

namespace engine {

using physics_internal::World;

Joint::Joint() : state_(std::make_unique<physics_internal::JointState>()) {}

Joint::~Joint() {
    if (state_->world)
        state_->world->RemoveJoint(*this);
}

void Joint::FieldsBase(FieldVisitor& f) {
    f.Field("connectedBody", connectedBody_);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_.Reset(body);
    SettingsChanged();
}

void Joint::SettingsChanged() {
    // Settings are reported and synced at once, whereas OnHierarchyChanged only reports and leaves
    // the sync to a later call.
    if (state_->world) {
        state_->world->JointChanged(*this);
        state_->world->Sync();
    }
}

bool Joint::IsActive() const {
    // Syncing comes first because it may change the constraint read below.
    if (state_->world)
        state_->world->Sync();
    return state_->constraint != nullptr;
}

void Joint::OnEnable() {
    World::Of(Object()->GetEngine()).AddJoint(*this);
}

void Joint::OnDisable() {
    if (state_->world)
        state_->world->RemoveJoint(*this);
}

void Joint::OnHierarchyChanged() {
    if (state_->world)
        state_->world->JointChanged(*this);
}

void CharacterJoint::Fields(FieldVisitor& f) {
    FieldsBase(f);
    f.Field("anchor", anchor);
    f.Field("axis", axis);
    f.Field("swingAxis", swingAxis);
    f.Field("lowTwistLimit", lowTwistLimit);
    f.Field("highTwistLimit", highTwistLimit);
    f.Field("swing1Limit", swing1Limit);
    f.Field("swing2Limit", swing2Limit);
}

}  // namespace engine
