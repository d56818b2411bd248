/*
 * Copies the parent's mesh colour onto this object's mesh once, at start. Without a parent, or if
 * either renderer is absent, the skirt keeps its own colour.
 */
#include "world/GroundSkirt.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void GroundSkirt::OnStart() {
    engine::SceneObject* ground = Object()->Parent();
    auto* skirt = GetComponent<engine::MeshRenderer>();
    auto* land = ground ? ground->GetComponent<engine::MeshRenderer>() : nullptr;
    if (skirt && land)
        skirt->_color = land->_color;
}

}  // namespace game
