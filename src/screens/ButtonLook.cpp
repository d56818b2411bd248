/*
 * Redraws a button's look every late update from its current state instead of reacting to press
 * events. OnCreate records the authored position and colours, and OnLateUpdate derives each
 * frame's face and edge from those records, so changes never pile up. Only the scale carries over
 * between frames, as it eases towards its target.
 */
#include "screens/ButtonLook.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Audio.h"
#include "engine/ui/Button.h"
#include "flow/HapticController.h"

namespace game {

namespace {

constexpr engine::Color kGreyFace{0.62f, 0.64f, 0.67f, 1};
constexpr engine::Color kGreyEdge{0.45f, 0.47f, 0.5f, 1};
constexpr float kPressedShade = 0.82f;

engine::ui::Image* ImageOn(const engine::SceneObject* object) {
    return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}

// Alpha is left alone, so a translucent face keeps its transparency when darkened.
engine::Color Shaded(const engine::Color& c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

engine::ui::Button* ButtonLook::GetButton() const {
    return Object()->GetComponent<engine::ui::Button>();
}

void ButtonLook::OnCreate() {
    // Subscribed for the component's life, ahead of the screens' own listeners: a click that switches
    // screens hides this button before later listeners would hear it.
    if (engine::ui::Button* button = GetButton())
        _click = button->OnClick.Subscribe([] {
            engine::Audio::Play("button_click");
            HapticController::Play(engine::HapticStyle::MediumImpact);
        });
    if (engine::ui::RectTransform* face = _face.Get()) {
        // Taken once, before the first redraw moves the face; read later, it could record a
        // pressed position as the resting one.
        _faceRest = face->AnchoredPosition();
        if (const engine::ui::Image* image = ImageOn(face->Object()))
            _faceColor = image->GetColor();
    }
    if (const engine::ui::Image* edge = _edgeImage.Get())
        _edgeColor = edge->GetColor();
}

void ButtonLook::OnEnable() {
    // A button hidden in mid-press would otherwise come back still shrunk; the direct redraw
    // applies the look without waiting for the next late update.
    _scale = 1;
    OnLateUpdate();
}

void ButtonLook::OnLateUpdate() {
    const engine::ui::Button* button = GetButton();
    if (!button)
        return;
    const bool usable = button->IsInteractable();
    const bool pressed = usable && button->IsPressed();
    // An unusable button lies flat like a pressed one, but it is greyed and keeps its full scale.
    const bool down = pressed || !usable;
    if (engine::ui::RectTransform* face = _face.Get()) {
        face->SetAnchoredPosition(_faceRest - engine::Vec2(0, down ? _edge : 0));
        if (engine::ui::Image* image = ImageOn(face->Object()))
            image->SetColor(!usable ? kGreyFace : Shaded(_faceColor, pressed ? kPressedShade : 1));
    }
    if (engine::ui::Image* edge = _edgeImage.Get())
        edge->SetColor(usable ? _edgeColor : kGreyEdge);
    const float target = pressed ? PRESSED_SCALE : 1.0f;
    // The full way of 0.05 takes PRESS_SECONDS: a frame of 0.016 s moves the scale by 0.01, so 1
    // reaches 0.95 in about five frames. Unscaled time keeps this going while the game's time is
    // slowed or stopped.
    const float step = (1 - PRESSED_SCALE) * engine::Time::UnscaledDeltaTime() / PRESS_SECONDS;
    // The min and max stop a long frame from overshooting the target.
    _scale = _scale < target ? std::min(target, _scale + step) : std::max(target, _scale - step);
    if (auto* rect = Object()->GetComponent<engine::ui::RectTransform>())
        rect->SetLocalScale(engine::Vec3(_scale, _scale, 1));
}

}  // namespace game
