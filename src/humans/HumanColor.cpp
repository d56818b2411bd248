#include "humans/HumanColor.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HumanColor::Fields(engine::FieldVisitor& f) {
    f.Field("_renderer", _renderer);
    f.Field("colorEnd", colorEnd);
}

void HumanColor::SetCorpseColor() {
    if (engine::MeshRenderer* renderer = _renderer.Get()) {
        renderer->_color = colorEnd;
        return;
    }
    // Our bodies are built of several primitives; each is part of "the body's renderer".
    for (engine::MeshRenderer* part : Object()->GetComponentsInChildren<engine::MeshRenderer>(true))
        part->_color = colorEnd;
}

}  // namespace game
