#pragma once
// The UI of one engine: lays out every canvas for the current screen, lists what to draw in order, finds
// the element under a point and delivers pointer events to handlers during the input phase of the frame.
//
// Order: canvases by sorting order (then scene and hierarchy order), and inside a canvas depth first in
// hierarchy order, later above earlier. Hit-testing walks that list from the top and stops at the first
// raycast target that contains the point, is enabled on an active object, and is not under a canvas
// group that lets taps through. The event then goes to the first handler on that element or above it.

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

// The placement of one element: its rectangle in its own space and the map from there to screen pixels.
struct NodeLayout {
    Rect local;
    Affine2 toScreen;
};

// Layout of `object` for a screen of `screenSize` pixels, through its root canvas; nothing when the
// object is not under a canvas.
std::optional<NodeLayout> LayoutOf(const SceneObject& object, const Vec2& screenSize);

// One graphic to draw. Pointers are valid until the next change to the scene: the list is rebuilt for
// each use.
struct DrawItem {
    const Graphic* graphic = nullptr;
    const SceneObject* object = nullptr;
    NodeLayout layout;
    Quad quad;             // screen corners
    Color color;           // the graphic's colour with the canvas groups' alpha applied
    bool raycast = false;  // a raycast target that is not under a group letting taps through
    int canvasSortingOrder = 0;
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    // The engine's UI, made on first use; it drains the engine's pointer queue in every input phase.
    static UiSystem& For(Engine& engine);
    // The engine's UI if it was made, otherwise null.
    static UiSystem* Find(const Engine& engine);

    // Screen size used for layout: the engine's screen.
    Vec2 ScreenSize() const;

    // Everything to draw, bottom first.
    const std::vector<DrawItem>& BuildDisplayList();
    // Elements under `pixel` whose graphics are raycast targets, topmost first.
    std::vector<SceneObject*> RaycastAll(const Vec2& pixel);
    // The topmost one, or null.
    SceneObject* Raycast(const Vec2& pixel);
    bool IsPointerOverUi(const Vec2& pixel) { return Raycast(pixel) != nullptr; }

    // Delivers one event now (the input phase does this for every queued event).
    void Dispatch(const PointerEvent& event);

    // A pointer-down that hit no UI element.
    Event<const PointerEventData&> UnhandledPointerDown;

    // Called by the input phase.
    void Step();

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::vector<Canvas*> SortedRootCanvases() const;

private:
    struct Press {
        Handle<SceneObject> object;
        Vec2 position{0};
    };

    // What a subtree gets from above: the groups' alpha and flags, and its layer's order.
    struct Inherited {
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        int order = 0;
    };
    void WalkCanvas(SceneObject& object, const NodeLayout& layout, Inherited inherited, bool isRoot);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<DrawItem> display_;
    std::map<int, Press> presses_;
};

}  // namespace engine::ui
