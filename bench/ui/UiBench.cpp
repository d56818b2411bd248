// Layout and hit-testing of a full-screen UI of about 200 elements: 10 panels of 10 buttons, each button
// an image with a text label, over a full-screen surface.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The counter ends at 211: one surface, 10 panels, 100 buttons and 100 labels. The canvas is
// created directly, not through Rect, so it is not counted.
struct Scene200 {
    Engine engine;
    size_t elements = 0;

    SceneObject* Rect(const char* name, SceneObject* parent, Vec2 amin, Vec2 amax, Vec2 size, Vec2 pos) {
        // An object without a parent goes into the active scene, so one must be set before such a
        // call.
        SceneObject* o = engine.CreateObject(name, parent, parent ? nullptr : &scene());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        ++elements;
        return o;
    }
    Scene& scene() { return *engine.ActiveScene(); }

    Scene200() {
        Scene& s = engine.CreateScene("Bench", 0);
        engine.SetActiveScene(&s);
        SceneObject* canvas = engine.CreateObject("Canvas", nullptr, &s);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        SceneObject* surface = Rect("Surface", canvas, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
        // Fully transparent, yet still an Image covering the whole canvas behind the panels.
        surface->AddComponent<Image>()->SetColor({0, 0, 0, 0});
        for (int p = 0; p < 10; ++p) {
            // Panel 3 is anchored from 0.3 to 0.4 of the surface's height. The negative size delta
            // makes it 10 units smaller than that band in both directions, which leaves gaps
            // between panels.
            const float y0 = p / 10.0f;
            SceneObject* panel = Rect("Panel", surface, {0, y0}, {1, y0 + 0.1f}, {-10, -10}, {0, 0});
            for (int b = 0; b < 10; ++b) {
                const float x0 = b / 10.0f;
                SceneObject* button = Rect("Button", panel, {x0, 0}, {x0 + 0.1f, 1}, {-6, -6}, {0, 0});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                SceneObject* label = Rect("Label", button, Vec2(0), Vec2(1), Vec2(0), Vec2(0));
                label->AddComponent<Text>()->SetText("Buy");
            }
        }
        // Runs one frame during construction, so first-frame work stays out of the timed loops.
        engine.Frame();
    }
};

void BM_LayoutAndDisplayList(benchmark::State& state) {
    Scene200 ui;
    UiSystem& system = UiSystem::For(ui.engine);
    for (auto _ : state)
        benchmark::DoNotOptimize(system.BuildDisplayList().size());
    state.counters["elements"] = static_cast<double>(ui.elements);
}
BENCHMARK(BM_LayoutAndDisplayList);

void BM_HitTest(benchmark::State& state) {
    Scene200 ui;
    UiSystem& system = UiSystem::For(ui.engine);
    float x = 3;
    for (auto _ : state) {
        // Moves the point along a diagonal, so successive tests hit different places: 3, 15.11,
        // about 31.7 and so on. From at most 720 the next value is at most 997.4, so a single
        // subtraction brings x back into range.
        x = x * 1.37f + 11;
        if (x > 720)
            x -= 720;
        benchmark::DoNotOptimize(system.Raycast({x, 1280 - x}));
    }
}
BENCHMARK(BM_HitTest);

void BM_TapDispatch(benchmark::State& state) {
    Scene200 ui;
    UiSystem& system = UiSystem::For(ui.engine);
    for (auto _ : state) {
        // Press and release share one position and the same last value, and no frame runs between
        // them, so only the dispatch of a complete tap is timed.
        system.Dispatch({PointerEvent::Type::Down, {300, 700}, 0});
        system.Dispatch({PointerEvent::Type::Up, {300, 700}, 0});
    }
}
BENCHMARK(BM_TapDispatch);

}  // namespace
