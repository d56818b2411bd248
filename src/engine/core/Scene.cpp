/*
 * Finds a scene's objects by name or path and counts them, starting from its roots.
 */
#include "engine/core/Scene.h"

namespace engine {

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->Name() == name && !r->IsDestroyed())
            return r.get();
    }
    return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    // "a/b/c" finds root a and passes it "b/c"; without a slash the root is the result.
    if (!root || slash == std::string_view::npos)
        return root;
    return root->FindPath(path.substr(slash + 1));
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (const auto& r : roots_) {
        r->Walk([&](SceneObject&) {
            ++n;
            return true;
        });
    }
    return n;
}

}  // namespace engine
