/*
 * Measures scene objects by axis-aligned boxes and works out how to fit one box in another. Each
 * mesh renderer found gives its primitive's box, which is carried into world space and merged into
 * a single total. The scale helper then compares two such boxes, while removing children stands
 * apart from both.
 */
#include "framework/core/utils/TransformTools.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Zemra::Core {

namespace {

// The box a primitive fills at scale 1, in its object's space (see MeshRenderer.h).
Bounds LocalPrimitiveBounds(engine::PrimitiveType type) {
    using engine::PrimitiveType;
    switch (type) {
        case PrimitiveType::Box:
        case PrimitiveType::Sphere:
        case PrimitiveType::Cone:
            return Bounds{engine::Vec3(0), engine::Vec3(1)};
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule:
            return Bounds{engine::Vec3(0), engine::Vec3(1, 2, 1)};
        case PrimitiveType::Plane:
            return Bounds{engine::Vec3(0), engine::Vec3(10, 0, 10)};
    }
    return {};
}

Bounds ToWorld(const engine::SceneObject& object, const Bounds& local) {
    // A turned box no longer lines up with the axes, so all eight corners are moved and the box
    // round them is taken; the three bits of `corner` pick min or max per axis. A unit box turned
    // 45 degrees about Z becomes about 1.41 wide in X and Y.
    const engine::Mat4 m = object.LocalToWorld();
    engine::Vec3 lo(std::numeric_limits<float>::max());
    engine::Vec3 hi(std::numeric_limits<float>::lowest());
    const engine::Vec3 min = local.Min();
    const engine::Vec3 max = local.Max();
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                             (corner & 4) ? max.z : min.z);
        const engine::Vec3 w = engine::Vec3(m * engine::Vec4(p, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

// Destroy frees an object only at the frame's end, so each child is switched off first.
void TransformTools::RemoveAllChildren(engine::SceneObject& transform) {
    const auto children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetActive(false);
        engine::Destroy(it->get());
    }
}

// The smallest ratio wins, so no axis outgrows the border: size (2, 4, 1) in (4, 4, 4) gives
// ratios 2, 1 and 4, hence 1.
float TransformTools::Calculate3DObjectScale(const Bounds& gObjectBounds, const Bounds& borderBounds) {
    float scale = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float object = std::fabs(gObjectBounds.size[axis]);
        // A flat axis, such as a Plane's height, has no ratio and leaves the choice to the others.
        if (object <= 0 || !std::isfinite(object))
            continue;
        scale = std::min(scale, std::fabs(borderBounds.size[axis] / object));
    }
    // No axis could be measured, so the scale stays at 1.
    return scale == std::numeric_limits<float>::max() ? 1.0f : scale;
}

Bounds SceneObjectTools::GetSceneObjectBounds(const engine::SceneObject& object) {
    bool any = false;
    // With nothing to measure, the result is a box of no size at the object's position.
    Bounds total{object.Position(), engine::Vec3(0)};
    auto& root = const_cast<engine::SceneObject&>(object);
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const Bounds local = LocalPrimitiveBounds(renderer->_primitive);
        if (local.IsEmpty() || !renderer->Object())
            continue;
        const Bounds world = ToWorld(*renderer->Object(), local);
        if (world.IsEmpty())
            continue;
        // The first box replaces the starting point instead of joining it, or the total would
        // stretch to the object's position even when no mesh reaches it.
        if (any) {
            total.Encapsulate(world);
        } else {
            total = world;
            any = true;
        }
    }
    total.size = glm::abs(total.size);
    return total;
}

}  // namespace Zemra::Core
