#pragma once
// The body's colour; a dead human turns to the corpse colour.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HumanColor : public engine::Behaviour {
    TITAN_CLASS(HumanColor)
public:
    void Fields(engine::FieldVisitor& f) override;
    // Paints the body's renderer, or every renderer of the human when none is named.
    void SetCorpseColor();
    const engine::Color& ColorEnd() const { return colorEnd; }

private:
    engine::Handle<engine::MeshRenderer> _renderer;
    engine::Color colorEnd{0.35f, 0.35f, 0.35f, 1};
};

}  // namespace game
