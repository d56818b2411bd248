#pragma once
// A rigid body: the object's colliders, and those of its descendants up to the next body, move as one.
// Dynamic bodies write their pose back to the object after each fixed step; moving the object by hand
// teleports the body. Kinematic bodies follow their object and report zero velocity.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody final : public Component {
    TITAN_CLASS(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    void Fields(FieldVisitor& f) override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear damping per second: each step scales the velocity by (1 - drag * dt).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Spin is clamped to this many radians per second after each step.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    // Zero for kinematic bodies. Setting wakes the body; it is ignored on kinematic bodies.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    float Speed() const { return glm::length(Velocity()); }

    // The body's pose as the simulation sees it (the object's pose until the body joins the world).
    Vec3 Position() const;
    Quat Rotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Applied on the next fixed step; they wake the body. Ignored on kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Zero beyond `radius` (a radius of 0 reaches everywhere at full strength); otherwise the force falls
    // linearly with the distance from `center` to the body's closest point. It pushes from `center`
    // lowered by `upwardsModifier`, and is applied at the closest point.
    void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // The point of the body's solid colliders nearest to `point` (the body's position without colliders).
    Vec3 ClosestPoint(const Vec3& point) const;

    physics_internal::BodyState& State() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;
    void OnLayerChanged() override;

private:
    friend class physics_internal::World;
    void ApplyMaterial();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float maxAngularVelocity_ = 7;
    std::unique_ptr<physics_internal::BodyState> state_;
};

}  // namespace engine
