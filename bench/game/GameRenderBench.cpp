// Whole frames of level 3 at its busiest (every human out, a blast every 2 s) drawn at 720 x 1280 with
// the level's UI, for each shadow map size: 0 (no shadows), 512, 1024, 2048. Each case draws in turns of
// 20 frames with its size and 20 without shadows, so a machine whose speed drifts (llvmpipe's threads
// share it with everything else) slows both alike; "raw" is the frame without shadows. Run it under Xvfb
// to measure Mesa's software renderer (scripts/bench.sh does):
//   xvfb-run -a -s '-screen 0 720x1280x24' build/release/bench/game/bench_game_render
// The goal: the default size keeps the frame at 60 fps with headroom (under 12 ms median, 16.7 ms 99th
// percentile). Without a display SDL's offscreen driver is used instead (the label says which).

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <vector>

#include "LevelFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"
#include "engine/render/UiFont.h"
#include "engine/render/Window.h"
#include "engine/ui/UiPainter.h"
#include "vocabulary/GameScreenEvents.h"

namespace {

using namespace engine;
using namespace bench_game;

constexpr int kTurnFrames = 20;

void BM_Level3BusiestDrawn(benchmark::State& state) {
    Level level("Level3", 0, false);
    if (!level.Humans()) {
        state.SkipWithError("Level3 has no population");
        return;
    }
    render::WindowOptions windowOptions;
    windowOptions.allowOffscreen = true;
    windowOptions.pauseOnFocusLoss = false;
    windowOptions.shadowMapSize = static_cast<int>(state.range(0));
    std::string error;
    auto window = render::Window::Open(*level.engine, windowOptions, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Time::SetTargetFrameRate(1000);  // no vsync, no pacing: as fast as it draws
    ScopedConnection ui = render::AddOverlayPainter(
        [&level] { ui::PaintUi(ImGui::GetBackgroundDrawList(), render::UiFont(), *level.engine); });
    game::GameScreenEvents::OnLevelInitialized.Raise();
    for (int i = 0; i < 60 * 15;
         ++i) {  // the spawn duration: everyone is out (the first frames compile shaders)
        window->PumpEvents();
        level.engine->Frame();
    }
    const int size = static_cast<int>(state.range(0));
    state.counters["humans"] = static_cast<double>(level.Humans()->HumanListSize());
    std::vector<double> ms, plainMs;
    int frame = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            window->GetRenderer().SetShadowMapSize(turn == 0 ? size : 0);
            for (int i = 0; i < kTurnFrames; ++i) {
                if (frame++ % 120 == 0)
                    level.Blast();
                window->PumpEvents();
                (turn == 0 ? ms : plainMs).push_back(TimedFrame(*level.engine));
            }
        }
    }
    state.counters["raw_median_ms"] = Percentile(plainMs, 0.5);
    state.counters["raw_p99_ms"] = Percentile(plainMs, 0.99);
    state.counters["raw_ratio"] = Percentile(ms, 0.5) / std::max(1e-9, Percentile(plainMs, 0.5));
    Report(state, ms);
    state.counters["meshes"] = window->LastStats().meshes;
    state.SetLabel(window->VideoDriver() + " " + std::to_string(window->DrawableWidth()) + "x" +
                   std::to_string(window->DrawableHeight()));
}
BENCHMARK(BM_Level3BusiestDrawn)
    ->ArgName("shadow_map")
    ->Arg(0)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(2048)
    ->Iterations(15)  // turns: 300 frames with the case's size, 300 without shadows
    ->Unit(benchmark::kMillisecond);

}  // namespace
