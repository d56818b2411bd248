// render_snapshot OUT.png FRAMES [overlay] [gles]: draws the renderer's demo scene in a window for FRAMES
// frames of a fixed 1/60 s and writes the last one; with "overlay", the debug console and a line of UI text
// are drawn over it. The screenshot test runs it under Xvfb.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <imgui.h>
#include "engine/core/Engine.h"

#include "engine/render/DebugConsole.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiFont.h"
#include "engine/render/Window.h"

// Mesa and X keep allocations until exit by design; this program checks pictures, not leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_snapshot OUT.png FRAMES\n");
        return 2;
    }
    const int frames = std::max(1, std::atoi(argv[2]));
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine engine(options);
    engine.SetClock(std::make_unique<engine::FixedStepClock>());
    engine::render::WindowOptions windowOptions;
    windowOptions.pauseOnFocusLoss = false;
    // The picture is checked for the box's shadow: a map of its own unless "shadows=N" says otherwise.
    windowOptions.shadowMapSize = 1024;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        windowOptions.preferGles = windowOptions.preferGles || arg == "gles";
        if (arg.rfind("shadows=", 0) == 0)
            windowOptions.shadowMapSize = std::atoi(arg.c_str() + 8);
    }
    std::string error;
    auto window = engine::render::Window::Open(engine, windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "render_snapshot: %s\n", error.c_str());
        return 3;
    }
    engine::Scene& scene = engine.CreateScene("Demo");
    engine.SetActiveScene(&scene);
    engine::render::BuildDemoScene(engine, scene);
    engine::ScopedConnection painter;
    bool flag = true;
    engine::ScopedConnection toggle;
    bool overlay = false;
    for (int i = 3; i < argc; ++i)
        overlay = overlay || std::string(argv[i]) == "overlay";
    if (overlay) {
        engine::DebugConsole::SetVisible(true);
        toggle = engine::DebugConsole::AddToggle("A switch", flag);
        painter = engine::render::AddOverlayPainter([] {
            const engine::Vec2 at = engine::render::ScreenPixelsToOverlay(engine::Vec2(40, 120));
            ImGui::GetForegroundDrawList()->AddText(engine::render::UiFont(), engine::render::UiFontSize(),
                                                    ImVec2(at.x, at.y), IM_COL32_WHITE,
                                                    "Level 1 - 250 coins");
        });
    }
    for (int i = 0; i < frames; ++i) {
        window->PumpEvents();
        if (i + 1 == frames)
            window->CaptureNextFrame();
        engine.Frame();
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!window->TakeCapture(pixels, w, h) || !engine::render::WritePngBottomUp(argv[1], w, h, pixels))
        return 4;
    std::printf("%dx%d %s %s\n", w, h, window->VideoDriver().c_str(), window->GlVersion().c_str());
    return 0;
}
