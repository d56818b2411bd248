/*
 * Lays out the UI, lists what to draw and turns pointer input into handler calls. BuildDisplayList
 * sorts the active root canvases and walks each tree, parents before children, passing down layout
 * and group state; the result in `display_` is in painting order. RaycastAll rebuilds that list
 * and reads it backwards, so hits agree with what is drawn on top. Step drains the input queue
 * into Dispatch, which remembers the pressed object per pointer in `presses_` so that a later
 * release can find it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/PerEngine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

NodeLayout CanvasRootLayout(const Canvas& canvas, const Vec2& screenSize) {
    const float factor = canvas.ScaleFactor(screenSize);
    // The local rectangle shrinks by the factor that the map multiplies back, so the canvas covers
    // the screen: at factor 2 a 1920 by 1080 screen is 960 by 540 inside. The factor must not be
    // zero.
    return NodeLayout{Rect{Vec2(0), screenSize / factor}, Affine2::Scale(Vec2(factor))};
}

NodeLayout ChildLayout(const NodeLayout& parent, const SceneObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt)
        return parent;  // an element without a rectangle of its own shares its parent's
    const RectTransform::Placement p = rt->PlaceIn(parent.local);
    return NodeLayout{p.local, parent.toScreen * p.toParent};
}

// The climb does not stop at the first canvas found, so a nested canvas yields to the topmost one
// above it.
const Canvas* RootCanvasOf(const SceneObject& object) {
    const Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>())
            found = c;
    }
    return found;
}

// First object from `start` upward with an active, enabled component implementing I.
template <typename I>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get()))
                return o;
        }
    }
    return nullptr;
}

// Runs `call` on every active, enabled component of `object` implementing I, in component order, while
// the object lives.
template <typename I, typename F>
void Execute(SceneObject* object, F&& call) {
    if (!object)
        return;
    Handle<SceneObject> keep(object);
    // A copy, because a handler may add or remove components while the loop runs. The handle is
    // checked again before each call since a handler may also destroy the object.
    const auto components = object->Components();
    for (const auto& c : components) {
        if (!keep || c->IsDestroyed() || !c->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<I*>(c.get()))
            call(*handler);
    }
}

// Sibling indices from the root down: hierarchy order as a sortable key.
std::vector<size_t> HierarchyKey(const SceneObject& o) {
    // Keys compare element by element, so {1, 2} sorts before {1, 3}, and a parent {1} before its
    // child {1, 2}.
    std::vector<size_t> key;
    for (const SceneObject* p = &o; p; p = p->Parent())
        key.push_back(p->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::optional<NodeLayout> LayoutOf(const SceneObject& object, const Vec2& screenSize) {
    const Canvas* canvas = RootCanvasOf(object);
    if (!canvas)
        return std::nullopt;
    std::vector<const SceneObject*> chain;
    // Collected from the object upward and applied in reverse, since each layout needs its
    // parent's. For the canvas object itself the chain is empty and the result is the full screen.
    for (const SceneObject* o = &object; o != canvas->Object(); o = o->Parent())
        chain.push_back(o);
    NodeLayout layout = CanvasRootLayout(*canvas, screenSize);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        layout = ChildLayout(layout, **it);
    return layout;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem& UiSystem::For(Engine& engine) {
    return engine::detail::PerEngine<UiSystem>::For(engine, FrameStep::Ui);
}

UiSystem* UiSystem::Find(const Engine& engine) {
    return engine::detail::PerEngine<UiSystem>::Find(engine);
}

Vec2 UiSystem::ScreenSize() const {
    const ScreenState& s = engine_.GetScreen();
    return Vec2(s.width, s.height);
}

// Adding a canvas twice keeps one entry. Sorting dereferences these pointers, so a canvas must be
// removed before it is freed.
void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::SortedRootCanvases() const {
    struct Keyed {
        Canvas* canvas;
        int order;
        size_t scene;
        std::vector<size_t> path;
    };
    const std::vector<Scene*> scenes = engine_.LoadedScenes();
    std::vector<Keyed> keyed;
    for (Canvas* c : canvases_) {
        SceneObject* o = c->Object();
        if (!o || c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->IsRootCanvas())
            continue;
        // A canvas whose scene is not among the loaded ones gets the index past the end and sorts
        // after the others of its order.
        const size_t sceneIndex = std::find(scenes.begin(), scenes.end(), o->GetScene()) - scenes.begin();
        keyed.push_back({c, c->SortingOrder(), sceneIndex, HierarchyKey(*o)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.scene != b.scene)
            return a.scene < b.scene;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(k.canvas);
    return out;
}

// The returned reference is to a shared buffer that the next build or raycast overwrites, so its
// items must not be kept across calls.
const std::vector<DrawItem>& UiSystem::BuildDisplayList() {
    display_.clear();
    const Vec2 screen = ScreenSize();
    for (Canvas* canvas : SortedRootCanvases()) {
        SceneObject& root = *canvas->Object();
        Inherited top;
        top.order = canvas->SortingOrder();
        WalkCanvas(root, CanvasRootLayout(*canvas, screen), top, true);
    }
    return display_;
}

// Graphics are appended while the components are scanned and filled in afterwards, because a
// rectangle or group may come after them in the list. `in` is passed by value, so a group affects
// its own object and descendants but not its siblings.
void UiSystem::WalkCanvas(SceneObject& object, const NodeLayout& parentLayout, Inherited in, bool isRoot) {
    // The root was already checked when the canvases were sorted. Below it an inactive object cuts
    // off its whole subtree, so testing its own flag is enough.
    if (!isRoot && !object.ActiveSelf())
        return;
    // One pass over the components: the rectangle, groups, a nested canvas, the graphics.
    const RectTransform* rect = nullptr;
    const Selectable* selectable = nullptr;
    const size_t firstItem = display_.size();
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed())
            continue;
        Component* raw = c.get();
        if (auto* g = dynamic_cast<const Graphic*>(raw)) {
            if (!g->Enabled())
                continue;
            DrawItem item;
            item.graphic = g;
            item.object = &object;
            item.canvasSortingOrder = in.order;
            display_.push_back(item);
        } else if (auto* rt = dynamic_cast<const RectTransform*>(raw)) {
            if (!rect)
                rect = rt;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(raw)) {
            if (!group->Enabled())
                continue;
            // The reset comes before this group's own values are applied, so those still count.
            // Otherwise alphas multiply: 0.5 inside 0.5 gives 0.25.
            if (group->IgnoreParentGroups()) {
                in.alpha = 1;
                in.blocks = true;
                in.interactable = true;
            }
            in.alpha *= group->Alpha();
            in.blocks = in.blocks && group->BlocksRaycasts();
            in.interactable = in.interactable && group->Interactable();
        } else if (auto* sel = dynamic_cast<const Selectable*>(raw)) {
            if (!selectable && sel->Enabled())
                selectable = sel;
        } else if (auto* nested = dynamic_cast<const Canvas*>(raw); nested && !isRoot && !nested->Enabled()) {
            // A disabled canvas below the root hides its part of the layer.
            display_.resize(firstItem);
            // Returning here also leaves out the children, and the resize has dropped graphics
            // this object had already added.
            return;
        }
    }

    NodeLayout layout = parentLayout;
    // A root canvas's own rectangle is ignored, since its layout comes from the screen size.
    if (!isRoot && rect) {
        const RectTransform::Placement p = rect->PlaceIn(parentLayout.local);
        layout = NodeLayout{p.local, parentLayout.toScreen * p.toParent};
    }
    const Quad quad = MapRect(layout.toScreen, layout.local);
    for (size_t i = firstItem; i < display_.size(); ++i) {
        DrawItem& item = display_[i];
        item.layout = layout;
        item.quad = quad;
        item.color = item.graphic->GetColor();
        // A button shows its state on its own first graphic.
        if (selectable && i == firstItem) {
            // The tint sees the element as usable only if both the inherited groups and the
            // element itself allow it.
            const Color tint = selectable->TintFor(in.interactable && selectable->Interactable());
            item.color = Color{item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b,
                               item.color.a * tint.a};
        }
        item.color.a *= in.alpha;
        // Alpha plays no part here, so an invisible raycast target still catches pointers.
        item.raycast = item.graphic->RaycastTarget() && in.blocks;
    }

    // Building the list calls no outside code, so the hierarchy cannot change under the walk.
    for (const auto& child : object.Children())
        WalkCanvas(*child, layout, in, false);
}

// The pixel is taken back into each element's own space, so a turned element is tested exactly,
// and one scaled to zero cannot be hit. The test uses the rectangle, not the drawn shape, and an
// object with several target graphics appears once for each.
std::vector<SceneObject*> UiSystem::RaycastAll(const Vec2& pixel) {
    BuildDisplayList();
    std::vector<SceneObject*> hits;
    for (auto it = display_.rbegin(); it != display_.rend(); ++it) {
        if (!it->raycast)
            continue;
        const auto inverse = it->layout.toScreen.Inverse();
        if (!inverse || !it->layout.local.Contains(inverse->Apply(pixel)))
            continue;
        hits.push_back(const_cast<SceneObject*>(it->object));
    }
    return hits;
}

SceneObject* UiSystem::Raycast(const Vec2& pixel) {
    auto hits = RaycastAll(pixel);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::Step() {
    // A press whose element went away before its pointer was released is forgotten.
    std::erase_if(presses_, [](const auto& entry) { return !entry.second.object; });
    if (engine_.Input().Empty())
        return;
    for (const PointerEvent& e : engine_.Input().Drain())
        Dispatch(e);
}

void UiSystem::Dispatch(const PointerEvent& event) {
    PointerEventData data;
    data.position = event.position;
    data.pressPosition = event.position;
    data.pointerId = event.pointerId;

    switch (event.type) {
        case PointerEvent::Type::Down: {
            SceneObject* hit = Raycast(event.position);
            data.hit.Reset(hit);
            SceneObject* press = nullptr;
            if (hit) {
                // The search climbs from the hit element, so pressing a label inside a button
                // finds the button. A down handler anywhere up the chain wins over a nearer click
                // handler.
                press = FindHandler<IPointerDownHandler>(hit);
                if (!press)
                    press = FindHandler<IPointerClickHandler>(hit);
            }
            data.press.Reset(press);
            // Stored even when nothing was hit or no handler was found; such an empty press makes
            // the later release do nothing.
            presses_[event.pointerId] = Press{Handle<SceneObject>(press), event.position};
            // Raised only when no raycast target was under the pointer. A target without a handler
            // still swallows the press.
            if (!hit) {
                UnhandledPointerDown.Raise(data);
                break;
            }
            if (press)
                Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            break;
        }
        case PointerEvent::Type::Up: {
            auto found = presses_.find(event.pointerId);
            if (found == presses_.end())
                break;
            const Press press = found->second;
            // The press is copied and erased before any handler runs, so the handlers see this
            // pointer as already released.
            presses_.erase(found);
            SceneObject* pressed = press.object.Get();
            if (!pressed)
                break;
            SceneObject* hit = Raycast(event.position);
            data.hit.Reset(hit);
            data.press.Reset(pressed);
            data.pressPosition = press.position;
            // The pressed object gets its release even if the pointer has moved off it. The handle
            // is read again afterwards because this call may destroy the object, and then no click
            // follows.
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // A click when released over the element that took the down.
            if (hit && press.object.Get() && FindHandler<IPointerClickHandler>(hit) == press.object.Get())
                Execute<IPointerClickHandler>(press.object.Get(),
                                              [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            break;
        }
        case PointerEvent::Type::Move:
            break;
    }
}

}  // namespace engine::ui
