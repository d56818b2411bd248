#pragma once
// Makes a button look pressable: its face sits raised by `_edge` over a darker copy of its shape (the
// lower edge); while pressed the face drops onto the edge and darkens and the button shrinks to 0.95 for
// a moment; while it refuses input both turn grey and the face lies flat. A click clicks ("button_click")
// and gives a short vibration (when the player has vibration on).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class Button;
}

namespace game {

class ButtonLook : public engine::Behaviour {
    TITAN_CLASS(ButtonLook)
public:
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float PRESS_SECONDS = 0.08f;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_face", _face);
        f.Field("_edgeImage", _edgeImage);
        f.Field("_edge", _edge);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    engine::ui::Button* GetButton() const;

    engine::Handle<engine::ui::RectTransform> _face;
    engine::Handle<engine::ui::Image> _edgeImage;
    float _edge = 10;

    engine::Vec2 _faceRest{0};
    engine::Color _faceColor{1, 1, 1, 1};
    engine::Color _edgeColor{1, 1, 1, 1};
    float _scale = 1;
    engine::ScopedConnection _click;
};

}  // namespace game
