#pragma once
// Small setters of world positions and rotations, and a recursive child search.

#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

struct TransformExtensions {
    static void SetPosY(engine::SceneObject& transform, float y);
    static void SetPosXZ(engine::SceneObject& transform, float x, float z);
    static void SetPosXYZ(engine::SceneObject& transform, float x, float y, float z);
    // Euler degrees.
    static void SetRotationXYZ(engine::SceneObject& transform, float x, float y, float z);
    // A direct child named `name` first; otherwise each child's branch in order, depth first. Null when
    // `parent` is null or nothing matches.
    static engine::SceneObject* FindChildByRecursion(const engine::SceneObject* parent,
                                                     std::string_view name);
};

}  // namespace game
