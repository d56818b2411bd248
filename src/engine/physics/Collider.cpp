/*
 * Ties collider shapes to the physics world and answers nearest-point queries against them. A
 * change to a shape marks the shared state dirty and tells the world, if the collider is in one;
 * enabling adds it there, and disabling or destruction removes it. ClosestPoint handles position
 * and rotation once for all shapes, then leaves the rest to the shape's own LocalClosestPoint,
 * which applies the object's scale itself.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/World.h"

namespace engine {

using physics_internal::World;

Collider::Collider() : state_(std::make_unique<physics_internal::ColliderState>()) {}

// The derived shape is already gone here, so RemoveCollider must not call LocalClosestPoint or
// other overrides of the concrete class.
Collider::~Collider() {
    if (state_->world)
        state_->world->RemoveCollider(*this);
}

void Collider::FieldsBase(FieldVisitor& f) {
    f.Field("isTrigger", isTrigger_);
    f.Field("center", center_);
}

void Collider::ShapeChanged() {
    // Set even outside a world, so a change made while disabled is still marked when the collider
    // is added.
    state_->shapeDirty = true;
    if (state_->world)
        state_->world->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
    // Collect decides between trigger and solid only when a pair begins; a pair kept from before
    // the switch would go on without a new event.
    if (state_->world)
        state_->world->ForgetPairsOf(*this);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (state_->world) {
        // The cached body may be stale until pending changes are synced; outside a world there is
        // no cache, so the body is looked up.
        state_->world->Sync();
        return state_->body;
    }
    return World::FindBody(*this);
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    const SceneObject* o = Object();
    if (!o)
        return point;
    const Vec3 origin = o->TransformPoint(center_);
    const Quat rotation = o->Rotation();
    // Only the rotation is undone, so local keeps world lengths. An unrotated box of size 2
    // centred at x = 10, asked about x = 14, gets local x = 4, clamps it to 1 and returns x = 11.
    const Vec3 local = glm::inverse(rotation) * (point - origin);
    return origin + rotation * LocalClosestPoint(local);
}

void Collider::OnEnable() {
    World::Of(Object()->GetEngine()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (state_->world)
        state_->world->RemoveCollider(*this);
}

void Collider::OnHierarchyChanged() {
    if (state_->world)
        state_->world->ColliderChanged(*this);
}

void Collider::OnLayerChanged() {
    if (state_->world)
        state_->world->ColliderChanged(*this);
}

namespace {
Vec3 ScaleOf(const Collider& c) {
    return c.Object() ? physics_internal::AbsoluteScale(*c.Object()) : Vec3(1);
}
}  // namespace

// ---------------------------------------------------------------- box

void BoxCollider::Fields(FieldVisitor& f) {
    FieldsBase(f);
    f.Field("size", size_);
}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

Vec3 BoxCollider::LocalClosestPoint(const Vec3& local) const {
    // The absolute value keeps -half below half, as clamp requires: size -4 at scale 1 still gives
    // half = 2.
    const Vec3 half = glm::abs(size_ * ScaleOf(*this)) * 0.5f;
    return glm::clamp(local, -half, half);
}

// ---------------------------------------------------------------- sphere

void SphereCollider::Fields(FieldVisitor& f) {
    FieldsBase(f);
    f.Field("radius", radius_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Vec3 SphereCollider::LocalClosestPoint(const Vec3& local) const {
    const Vec3 s = ScaleOf(*this);
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // 3, 2) gives 1.5.
    const float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
    const float d = glm::length(local);
    return d <= r ? local : local * (r / d);
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::Fields(FieldVisitor& f) {
    FieldsBase(f);
    f.Field("radius", radius_);
    f.Field("height", height_);
    f.Field("direction", direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis out of range is pulled in: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

Vec3 CapsuleCollider::LocalClosestPoint(const Vec3& local) const {
    const Vec3 s = ScaleOf(*this);
    // Clamped again because Fields hands direction_ to the visitor directly, past the setter.
    const int axis = std::clamp(direction_, 0, 2);
    const float r = std::abs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Half the length between the cap centres: height 2 and radius 0.5 at scale 1 leave 0.5. A
    // capsule shorter than its two caps gets 0 and acts as a sphere.
    const float halfSegment = std::max(0.0f, std::abs(height_) * s[axis] * 0.5f - r);
    Vec3 onAxis(0);
    onAxis[axis] = std::clamp(local[axis], -halfSegment, halfSegment);
    const Vec3 away = local - onAxis;
    const float d = glm::length(away);
    return d <= r ? local : onAxis + away * (r / d);
}

// ---------------------------------------------------------------- mesh

void MeshCollider::Fields(FieldVisitor& f) {
    FieldsBase(f);
    f.Field("vertices", vertices_);
    f.Field("indices", indices_);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

// The bounds of the vertices stand in for the surface: good enough for explosion falloff.
Vec3 MeshCollider::LocalClosestPoint(const Vec3& local) const {
    // Without vertices the answer is the frame's origin, which ClosestPoint turns into the
    // collider's centre.
    if (vertices_.empty())
        return Vec3(0);
    const Vec3 s = ScaleOf(*this);
    Vec3 lo = vertices_[0] * s, hi = lo;
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v * s);
        hi = glm::max(hi, v * s);
    }
    return glm::clamp(local, lo, hi);
}

}  // namespace engine
