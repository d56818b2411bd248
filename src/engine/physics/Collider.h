#pragma once
// Colliders: the shapes of bodies and of static geometry. A collider belongs to the nearest body on its
// object or an ancestor; without one it is static. A trigger collider reports overlaps instead of pushing.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider : public Component {
    TITAN_CLASS(Collider)
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The body this collider moves with: the nearest active body on its object or an ancestor.
    Rigidbody* AttachedRigidbody() const;
    // The point of the collider nearest to `point`, in world space (the point itself when inside).
    Vec3 ClosestPoint(const Vec3& point) const;
    // Offset of the shape from the object's origin, in the object's space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    physics_internal::ColliderState& State() const { return *state_; }

protected:
    Collider();
    void FieldsBase(FieldVisitor& f);
    // The shape changed: rebuild it before the next step or query.
    void ShapeChanged();
    // Closest point in the shape's own frame (center at the origin, scale applied).
    virtual Vec3 LocalClosestPoint(const Vec3& local) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;
    void OnLayerChanged() override;

private:
    friend class physics_internal::World;
    bool isTrigger_ = false;
    Vec3 center_{0};
    std::unique_ptr<physics_internal::ColliderState> state_;
};

class BoxCollider final : public Collider {
    TITAN_CLASS(BoxCollider)
public:
    void Fields(FieldVisitor& f) override;
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

protected:
    Vec3 LocalClosestPoint(const Vec3& local) const override;

private:
    Vec3 size_{1};
};

class SphereCollider final : public Collider {
    TITAN_CLASS(SphereCollider)
public:
    void Fields(FieldVisitor& f) override;
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Vec3 LocalClosestPoint(const Vec3& local) const override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider final : public Collider {
    TITAN_CLASS(CapsuleCollider)
public:
    void Fields(FieldVisitor& f) override;
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    Vec3 LocalClosestPoint(const Vec3& local) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// A triangle mesh from given vertices (object space) and indices, three per triangle. Static geometry as
// it is; under a body it moves as the convex hull of its vertices.
class MeshCollider final : public Collider {
    TITAN_CLASS(MeshCollider)
public:
    void Fields(FieldVisitor& f) override;
    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices);

protected:
    Vec3 LocalClosestPoint(const Vec3& local) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
