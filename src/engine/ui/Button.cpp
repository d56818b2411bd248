/*
 * Lets presses and clicks through only while the element accepts input, testing this afresh at
 * each call, so a change between pointer-down and click counts.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled() || !Object())
        return false;
    return EffectiveGroupState(*Object()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A refused press stores false, so the pressed colour never shows for it.
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

bool Button::Press() {
    if (!IsInteractable())
        return false;
    OnClick.Raise();
    return true;
}

}  // namespace engine::ui
