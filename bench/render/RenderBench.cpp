// One frame of 300 lit primitives with shadows plus a full-screen UI-like overlay (a dimmed panel,
// buttons, text) at 720 x 1280. Run it under Xvfb to measure Mesa's software renderer:
//   xvfb-run -a -s '-screen 0 720x1280x24' build/rel/bench/render/bench_render
// Without a display SDL's offscreen driver is used instead (the "driver" label says which).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiFont.h"
#include "engine/render/Window.h"

namespace {

void BuildScene(engine::Engine& engine, engine::Scene& scene, int count, bool shadows) {
    engine::Engine::CreationBatch batch(engine);
    auto* cam = engine.CreateObject("Camera", nullptr, &scene);
    cam->SetPosition(engine::Vec3(0, 14, -14));
    cam->LookAt(engine::Vec3(0, 0, 8));
    cam->AddComponent<engine::Camera>();
    auto* sun = engine.CreateObject("Sun", nullptr, &scene);
    sun->SetEulerAngles(engine::Vec3(55, -35, 0));
    sun->AddComponent<engine::Light>()->_shadows = shadows;
    auto* ground = engine.CreateObject("Ground", nullptr, &scene);
    ground->SetLocalScale(engine::Vec3(4, 1, 4));
    ground->SetPosition(engine::Vec3(0, 0, 8));
    ground->AddComponent<engine::MeshRenderer>()->_primitive = engine::PrimitiveType::Plane;
    const int side = 20;
    for (int i = 0; i < count; ++i) {
        auto* o = engine.CreateObject("Thing", nullptr, &scene);
        const float x = -9.5f + static_cast<float>(i % side);
        const float z = -2.0f + 1.3f * static_cast<float>(i / side);
        o->SetPosition(engine::Vec3(x, 0.5f, z));
        o->SetEulerAngles(engine::Vec3(0, static_cast<float>(i * 37 % 360), 0));
        o->SetLocalScale(engine::Vec3(0.7f));
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->_primitive = static_cast<engine::PrimitiveType>(i % 5);  // every kind but the plane
        r->_color = engine::Color{0.3f + 0.6f * static_cast<float>(i % 7) / 6,
                                  0.3f + 0.5f * static_cast<float>(i % 5) / 4,
                                  0.3f + 0.6f * static_cast<float>(i % 3) / 2, 1};
    }
    batch.Commit();
}

// Roughly what a game screen's UI tree draws: a translucent full-screen layer, a top bar, a few
// buttons with labels and a coin counter.
void PaintOverlay() {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImFont* font = engine::render::UiFont();
    const float fontSize = engine::render::UiFontSize();
    dl->AddRectFilled(ImVec2(0, 0), size, IM_COL32(0, 0, 0, 60));
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(size.x, 120), IM_COL32(20, 30, 60, 200));
    dl->AddText(font, fontSize, ImVec2(24, 36), IM_COL32_WHITE, "Level 12    1 250 coins");
    for (int i = 0; i < 3; ++i) {
        const float y = size.y - 420 + 130 * static_cast<float>(i);
        dl->AddRectFilled(ImVec2(110, y), ImVec2(size.x - 110, y + 100), IM_COL32(240, 180, 40, 230), 24);
        dl->AddText(font, fontSize, ImVec2(200, y + 26), IM_COL32(40, 30, 10, 255), "Upgrade damage");
    }
}

void BM_FrameOf300LitPrimitivesWithOverlay(benchmark::State& state) {
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine engine(options);
    engine::render::WindowOptions windowOptions;
    windowOptions.allowOffscreen = true;
    windowOptions.pauseOnFocusLoss = false;
    windowOptions.shadowMapSize = 2048;  // the case with shadows draws them at the largest usual size
    std::string error;
    auto window = engine::render::Window::Open(engine, windowOptions, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Time::SetTargetFrameRate(1000);  // no vsync, no pacing: as fast as it draws
    engine::Scene& scene = engine.CreateScene("Bench");
    engine.SetActiveScene(&scene);
    BuildScene(engine, scene, static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::ScopedConnection overlay;
    if (state.range(2) != 0)
        overlay = engine::render::AddOverlayPainter(PaintOverlay);
    for (int i = 0; i < 3; ++i) {  // the first frames compile shaders
        window->PumpEvents();
        engine.Frame();
    }
    for (auto _ : state) {
        window->PumpEvents();
        engine.Frame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = window->LastStats().meshes;
    state.SetLabel(window->VideoDriver() + " " + std::to_string(window->DrawableWidth()) + "x" +
                   std::to_string(window->DrawableHeight()));
}
// Arguments: primitives, shadows on, overlay on. The first is the goal case; the others show where the
// time goes.
BENCHMARK(BM_FrameOf300LitPrimitivesWithOverlay)
    ->ArgNames({"primitives", "shadows", "overlay"})
    ->Args({300, 1, 1})
    ->Args({300, 0, 1})
    ->Args({300, 1, 0})
    ->Args({300, 0, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.5)
    ->UseRealTime();

}  // namespace
