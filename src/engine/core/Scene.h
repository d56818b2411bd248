#pragma once
// A scene: a named set of root objects. Loading scene files and unloading them over frames is the scene
// manager's work; the engine keeps the scenes and destroys an unloaded scene's objects at the end of the
// frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, uint64_t id, std::string name, int buildIndex)
        : engine_(engine), id_(id), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    // False once an unload was asked for; the objects go at the end of that frame.
    bool IsLoaded() const { return loaded_; }
    Engine& GetEngine() const { return engine_; }

    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
    SceneObject* FindRoot(std::string_view name) const;
    // "a/b/c": a root named a, its child b, its child c.
    SceneObject* FindPath(std::string_view path) const;

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            if (!includeInactive && !root->ActiveSelf())
                continue;
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        }
        return out;
    }
    size_t ObjectCount() const;

private:
    friend class Engine;
    friend class SceneObject;

    Engine& engine_;
    uint64_t id_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

}  // namespace engine
