#pragma once
// A button: takes the pointer-down on its element (so a tap on it never reaches what lies beneath, even
// while it refuses input) and raises OnClick when a pointer goes down and up on it while it is
// interactable, active, and no canvas group above forbids interaction.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    TITAN_INTERFACE(Selectable)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(FieldVisitor& f) override {
        f.Field("interactable", interactable_);
        f.Field("colorTint", colorTint_);
        f.Field("normalColor", normalColor_);
        f.Field("pressedColor", pressedColor_);
        f.Field("disabledColor", disabledColor_);
    }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Its own flag, active and enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // The colour its first graphic is multiplied by: pressed, refusing input (`interactable` already
    // includes the canvas groups above), or normal; white without colour tint.
    Color TintFor(bool interactable) const {
        if (!colorTint_)
            return Color{};
        if (!interactable)
            return disabledColor_;
        return pressed_ ? pressedColor_ : normalColor_;
    }
    void SetColorTint(bool on) { colorTint_ = on; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool colorTint_ = true;
    Color normalColor_{1, 1, 1, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Selectable, public IPointerClickHandler {
    TITAN_CLASS(Button)
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEventData& event) override;
    // What a click does: raises OnClick if the button accepts input. False when it refused.
    bool Press();
};

}  // namespace engine::ui
