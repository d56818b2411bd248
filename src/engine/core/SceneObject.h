#pragma once
// Scene objects: a name, a place in a hierarchy, a layer, an active flag and ordered components, with a
// transform (local position, rotation and scale; world values derived through the parents).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class Engine;

enum class Space { World, Self };

// What SceneObject::WatchPose tells its watcher, who clears `set` once it has looked.
struct PoseWatch {
    bool set = false;   // the local position or rotation was set
    bool gone = false;  // the object was destroyed: nothing to stop watching
};

class SceneObject final : public EngineObject {
public:
    // The class name data files and reference fields use for a plain object.
    static constexpr std::string_view kClassName = "SceneObject";
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }

    // --- hierarchy ---
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    SceneObject* Root();
    // Null parent makes it a root of its scene. With worldPositionStays the world pose is kept, otherwise
    // the local pose is kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject* ancestor) const;
    size_t SiblingIndex() const;
    // The first object named `name` below this one: the direct children first, then each child's branch
    // in order, depth first.
    SceneObject* FindChild(std::string_view name) const;
    // A path of names separated by '/', each a direct child of the one before.
    SceneObject* FindPath(std::string_view path) const;
    // The path from the root of the scene, names joined by '/'.
    std::string Path() const;

    // --- layer ---
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursive(int layer);

    // --- active state ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- transform ---
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        PoseSet();
    }
    void SetLocalRotation(const Quat& r) {
        localRotation_ = glm::normalize(r);
        PoseSet();
    }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = math::FromEuler(degrees);
        PoseSet();
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    void SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward)); }

    // One watcher (the object's physics body) is told whenever the local position or rotation is set,
    // so it notices a move without reading the pose every step; and is told when the object goes.
    void WatchPose(PoseWatch* watch) { poseWatch_ = watch; }
    const PoseWatch* PoseWatcher() const { return poseWatch_; }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    // Adds a made component; its OnCreate and OnEnable run now (or when the creation batch commits).
    Component* AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Lookups by class or interface. "InParent" is this object or its nearest ancestor that has one;
    // "InChildren" is this object first, then its descendants depth first, in order. Inactive objects are
    // skipped unless asked for (this object's own components are always looked at).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Depth-first walk of this object and its descendants; `visit` returns false to skip a branch.
    template <typename F>
    void Walk(F&& visit, bool includeInactive = true);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    SceneObject(Engine& engine, std::string name);

    void DetachFromParent();
    void NotifyHierarchyChanged();
    void PoseSet() {
        if (poseWatch_)
            poseWatch_->set = true;
    }

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dormant_ = false;  // built by a creation batch that has not committed yet

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    PoseWatch* poseWatch_ = nullptr;
};

// ---- template definitions ----

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->IsDestroyed())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o != this && !includeInactive && !o->ActiveInHierarchy())
            continue;
        if (auto* t = o->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o != this && !includeInactive && !o->ActiveInHierarchy())
            continue;
        for (T* t : o->GetComponents<T>())
            out.push_back(t);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (auto* t = GetComponent<T>())
        return t;
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf_)
            continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->Walk(
        [&](SceneObject& o) {
            if (&o != this && !includeInactive && !o.activeSelf_)
                return false;
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        },
        true);
    return out;
}

template <typename F>
void SceneObject::Walk(F&& visit, bool includeInactive) {
    if (!includeInactive && !activeSelf_)
        return;
    if (!visit(*this))
        return;
    // Index loop: a visitor may add children.
    for (size_t i = 0; i < children_.size(); ++i) {
        std::shared_ptr<SceneObject> keep = children_[i];
        keep->Walk(visit, includeInactive);
    }
}

template <typename T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
