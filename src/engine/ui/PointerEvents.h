#pragma once
// Pointer events as UI components receive them. A pointer-down goes to the first handler on the topmost
// hit element or its ancestors; the element that took the down gets the matching up, and a click when the
// pointer is released over the same element. Positions are screen pixels from the bottom-left.

#include "engine/core/ClassName.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

// Read it during the call; keep the position, not the record, since its handles keep the elements alive.
struct PointerEventData {
    Vec2 position{0};       // where the pointer is now
    Vec2 pressPosition{0};  // where it went down
    int pointerId = 0;
    Handle<SceneObject> hit;    // the topmost raycast target under the pointer, if any
    Handle<SceneObject> press;  // the element that took the down
};

class IPointerDownHandler {
    TITAN_INTERFACE(IPointerDownHandler)
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
    TITAN_INTERFACE(IPointerUpHandler)
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
    TITAN_INTERFACE(IPointerClickHandler)
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
