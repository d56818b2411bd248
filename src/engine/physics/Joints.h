#pragma once
// Joints between the body on this object and a connected body (or the world when none is connected).
// The joint holds the pose the two had relative to each other when it was connected; the connected body
// can be set and cleared at run time. Linked bodies do not collide with each other.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Joint : public Component {
    TITAN_CLASS(Joint)
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // True while the joint acts in the simulation.
    bool IsActive() const;

    physics_internal::JointState& State() const { return *state_; }

protected:
    Joint();
    void FieldsBase(FieldVisitor& f);
    void SettingsChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

private:
    friend class physics_internal::World;
    Handle<Rigidbody> connectedBody_;
    std::unique_ptr<physics_internal::JointState> state_;
};

// Holds the connected body rigidly.
class FixedJoint final : public Joint {
    TITAN_CLASS(FixedJoint)
public:
    void Fields(FieldVisitor& f) override { FieldsBase(f); }
};

// A ball joint with a twist about `axis` and a swing cone, for ragdoll bones. Anchor and axes are in the
// joint object's space; limits are degrees.
class CharacterJoint final : public Joint {
    TITAN_CLASS(CharacterJoint)
public:
    void Fields(FieldVisitor& f) override;

    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    Vec3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    // Apply changed settings made after the joint was connected.
    void Refresh() { SettingsChanged(); }
};

}  // namespace engine
