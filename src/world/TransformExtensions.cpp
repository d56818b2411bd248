/*
 * Changes chosen parts of an object's world position or rotation and searches its descendants by
 * name. The partial setters read the whole position, replace the given coordinates and write it
 * back.
 */
#include "world/TransformExtensions.h"

#include "engine/core/SceneObject.h"

namespace game {

void TransformExtensions::SetPosY(engine::SceneObject& t, float y) {
    engine::Vec3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}

void TransformExtensions::SetPosXZ(engine::SceneObject& t, float x, float z) {
    engine::Vec3 p = t.Position();
    p.x = x;
    p.z = z;
    t.SetPosition(p);
}

void TransformExtensions::SetPosXYZ(engine::SceneObject& t, float x, float y, float z) {
    t.SetPosition({x, y, z});
}

void TransformExtensions::SetRotationXYZ(engine::SceneObject& t, float x, float y, float z) {
    t.SetEulerAngles({x, y, z});
}

engine::SceneObject* TransformExtensions::FindChildByRecursion(const engine::SceneObject* parent,
                                                               std::string_view name) {
    if (!parent)
        return nullptr;
    // This level is checked in full before going deeper: if A and B are children and A holds
    // another B, a search for B returns the direct child. The parent's own name is not compared.
    for (const auto& child : parent->Children()) {
        if (child->Name() == name)
            return child.get();
    }
    // A deep match in an earlier branch wins over a shallower one in a later branch.
    for (const auto& child : parent->Children()) {
        if (engine::SceneObject* found = FindChildByRecursion(child.get(), name))
            return found;
    }
    return nullptr;
}

}  // namespace game
