#pragma once
// Helpers on object hierarchies and sizes.

#include "framework/core/utils/Bounds.h"

namespace engine {
class SceneObject;
}

namespace Zemra::Core {

struct TransformTools {
    // Hides every child at once (last to first) and destroys it at the end of the frame.
    static void RemoveAllChildren(engine::SceneObject& transform);
    // The scale that fits an object of `gObjectBounds` inside `borderBounds`: the smallest of the
    // per-axis ratios |border size / object size|. Axes where the object has no size do not limit it;
    // an object without size on any axis gets 1.
    static float Calculate3DObjectScale(const Bounds& gObjectBounds, const Bounds& borderBounds);
};

struct SceneObjectTools {
    // The world-space box around every mesh drawn under `object` (itself included), skipping meshes
    // whose box has no size; an empty box at the object's position when there is none.
    static Bounds GetSceneObjectBounds(const engine::SceneObject& object);
};

}  // namespace Zemra::Core
