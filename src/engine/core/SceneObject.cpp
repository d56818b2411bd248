/*
 * Keeps the object tree and its transforms. A parent or scene holds its objects by shared pointer,
 * while links upward are raw. World values are not stored: reads climb the parents, and world
 * setters convert to local values. Changing the parent or the active flag compares
 * ActiveInHierarchy before and after, and calls the engine only when it flips and the object is
 * not dormant.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

// Components and children can outlive this object through other shared pointers, so their links
// back are cleared.
SceneObject::~SceneObject() {
    if (poseWatch_)
        poseWatch_->gone = true;
    for (auto& c : components_)
        c->object_ = nullptr;
    for (auto& child : children_)
        child->parent_ = nullptr;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// An object counts as its own child here; SetParent relies on that to refuse itself as parent.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor)
            return true;
    }
    return false;
}

size_t SceneObject::SiblingIndex() const {
    // With neither parent nor scene the object's own children stand in as the list; it is not
    // among them, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return i;
    }
    return 0;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    // Runs only after no direct child matched: with children a (holding x) and x, the direct x
    // wins.
    for (const auto& c : children_) {
        if (SceneObject* found = c->FindChild(name))
            return found;
    }
    return nullptr;
}

// An empty path gives this object, and a trailing slash is ignored: "b/" finds b.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : o->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        o = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_)
        path = o->name_ + "/" + path;
    return path;
}

void SceneObject::DetachFromParent() {
    // The list may hold the last reference; `self` keeps the object alive through the erase.
    std::shared_ptr<SceneObject> self = std::static_pointer_cast<SceneObject>(shared_from_this());
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (&list != &children_) {
        std::erase_if(list, [&](const std::shared_ptr<SceneObject>& c) { return c.get() == this; });
    }
    parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (parent && parent->IsChildOf(this)) {
        log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
        return;
    }
    // Pose and active state depend on the old parent, so they are read before the move.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::shared_ptr<SceneObject> self = std::static_pointer_cast<SceneObject>(shared_from_this());
    DetachFromParent();
    if (parent) {
        parent->children_.push_back(self);
        parent_ = parent;
    } else if (scene_) {
        scene_->roots_.push_back(self);
    }
    Scene* newScene = parent ? parent->scene_ : scene_;
    // Descendants carry their own scene pointer, so the whole branch is updated.
    if (newScene != scene_) {
        Walk([&](SceneObject& o) {
            o.scene_ = newScene;
            return true;
        });
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent's
        // scale is 0, the world value is taken as it is.
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }

    const bool isActive = ActiveInHierarchy();
    if (!dormant_) {
        if (wasActive && !isActive)
            engine_->DeactivateSubtree(*this);
        if (!wasActive && isActive)
            engine_->ActivateSubtree(*this);
    }
    // Comes last, so components see the final parent, pose and active state.
    NotifyHierarchyChanged();
}

void SceneObject::NotifyHierarchyChanged() {
    Walk([](SceneObject& o) {
        // The index loop and the copied pointer allow a callback to add components.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            auto c = o.components_[i];
            if (c->created_ && !c->IsDestroyed())
                c->OnHierarchyChanged();
        }
        return true;
    });
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (layer_ == layer)
        return;
    layer_ = layer;
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        // Components not yet created, or already destroyed, are not told.
        if (c->created_ && !c->IsDestroyed())
            c->OnLayerChanged();
    }
}

void SceneObject::SetLayerRecursive(int layer) {
    Walk([&](SceneObject& o) {
        o.SetLayer(layer);
        return true;
    });
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent both values are false: the flag is stored, but the engine is not
    // called until an ancestor's change makes the object active.
    const bool now = ActiveInHierarchy();
    if (dormant_ || IsDestroyed())
        return;
    if (was && !now)
        engine_->DeactivateSubtree(*this);
    if (!was && now)
        engine_->ActivateSubtree(*this);
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::Rotation() const {
    // Normalizing keeps rounding in the chained products from building up.
    return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

// A per-axis product that leaves out rotation, so it is only approximate when a rotated object
// sits under a non-uniformly scaled parent.
Vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    PoseSet();
}

void SceneObject::SetRotation(const Quat& r) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * r) : glm::normalize(r);
    PoseSet();
}

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

// Scale, then rotate, then move, then the parent's turn: local x 1 with scale 2, no rotation and
// position 5 gives 7.
Vec3 SceneObject::TransformPoint(const Vec3& local) const {
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first: 7 goes back to (7 - 5) / 2 = 1. An
// axis with zero scale gives 0 instead of a division by zero.
Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

Mat4 SceneObject::LocalToWorld() const {
    // Multiplied right to left, this matches the order in TransformPoint.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Mat4 SceneObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

void SceneObject::Translate(const Vec3& delta, Space space) {
    // A Self delta is rotated but not scaled, so its length stays in world units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void SceneObject::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = math::FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void SceneObject::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 dir = worldPoint - Position();
    // A point at the object's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < math::kEpsilon)
        return;
    SetRotation(math::LookRotation(dir, up));
}

Component* SceneObject::AddComponent(std::shared_ptr<Component> component) {
    if (!component)
        return nullptr;
    Component* raw = component.get();
    // Set before the engine is told, so that callbacks it runs can reach their object.
    raw->object_ = this;
    components_.push_back(std::move(component));
    engine_->ComponentAdded(*raw);
    return raw;
}

}  // namespace engine
