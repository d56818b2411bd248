#pragma once
// A headless engine with helpers to build canvases and elements.

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

// What a surface was told of a pointer-down. (Not the record itself: its handles would keep the surface's
// own object alive from inside it.)
struct DownSeen {
    Vec2 position;
    int pointerId;
    const SceneObject* hit;
};

// Counts the pointer events it receives.
struct Surface : Behaviour, IPointerDownHandler, IPointerUpHandler {
    TITAN_CLASS(Surface)
public:
    std::vector<DownSeen> downs;
    int ups = 0;
    void OnPointerDown(const PointerEventData& e) override {
        downs.push_back({e.position, e.pointerId, e.hit.Get()});
    }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() { RegisterUiClasses(ClassRegistry::Global()); }

    void SetScreen(int w, int h) {
        Eng().GetScreen().width = w;
        Eng().GetScreen().height = h;
    }

    // A canvas scaled from a 720 x 1280 reference, matched by width unless told.
    SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
        SceneObject* o = Make(name);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({720, 1280});
        scaler->SetMatchWidthOrHeight(match);
        return o;
    }

    // An element with a rectangle; anchored at its parent's centre by default.
    SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position = Vec2(0),
                          Vec2 anchorMin = Vec2(0.5f), Vec2 anchorMax = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
        SceneObject* o = Make(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }

    SceneObject* MakeFull(const std::string& name, SceneObject* parent) {
        return MakeRect(name, parent, Vec2(0), Vec2(0), Vec2(0), Vec2(1));
    }

    Image* AddImage(SceneObject* o, Color color = {1, 1, 1, 1}, bool raycastTarget = true) {
        auto* image = o->AddComponent<Image>();
        image->SetColor(color);
        image->SetRaycastTarget(raycastTarget);
        return image;
    }

    // A full-screen surface with a transparent raycast image and a pointer handler.
    Surface* MakeSurface(const std::string& name, SceneObject* parent) {
        SceneObject* o = MakeFull(name, parent);
        AddImage(o, {0, 0, 0, 0});
        return o->AddComponent<Surface>();
    }

    // A 200 x 100 button at the canvas centre, counting its clicks.
    Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 position = Vec2(0)) {
        SceneObject* o = MakeRect(name, parent, {200, 100}, position);
        AddImage(o, {0.2f, 0.4f, 0.8f, 1});
        auto* button = o->AddComponent<Button>();
        clickConnections_.push_back(button->OnClick.Subscribe([this, name] { clicks_.push_back(name); }));
        return button;
    }

    void Tap(Vec2 pixel) { TestInput::Tap(Eng(), pixel); }
    Vec2 Centre() const { return {360, 640}; }

    std::vector<std::string> clicks_;
    std::vector<ScopedConnection> clickConnections_;
};

}  // namespace ui_test
