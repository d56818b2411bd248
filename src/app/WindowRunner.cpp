#include "app/WindowRunner.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/GameSession.h"
#include "app/LeakCheck.h"
#include "app/QuitSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/AudioOutput.h"
#include "engine/fx/Haptics.h"
#include "engine/platform/Settings.h"
#include "engine/render/DebugConsole.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiFont.h"
#include "engine/render/Window.h"
#include "engine/ui/UiPainter.h"

namespace app {

namespace {

void WaitForTargetFrameRate(std::chrono::steady_clock::time_point frameStart) {
    const int fps = engine::Time::TargetFrameRate();
    if (fps <= 0)
        return;  // vsync paces the frames
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    const auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(due);
}

// The sound device at the volume of the settings ("audio.volume", 0..1). Without a device the game goes
// on silent; the output says why once.
void OpenAudio() {
    const double volume = engine::GlobalSettings().GetDouble("audio.volume", 1.0);
    if (!std::isfinite(volume) || volume < 0 || volume > 1)
        engine::log::Warning("Settings: audio.volume must be between 0 and 1; using " +
                             std::to_string(std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0));
    engine::AudioOutput::SetVolume(std::isfinite(volume) ? static_cast<float>(volume) : 1.0f);
    engine::AudioOutput::Open();
}

// The shadow map's side from the settings ("render.shadow_map_size", 0 for no shadows): most of a frame
// drawn by a software renderer goes to it.
int ShadowMapSize() {
    using engine::render::Renderer;
    const int size =
        engine::GlobalSettings().GetInt("render.shadow_map_size", Renderer::kDefaultShadowMapSize);
    if (size < 0 ||
        (size > 0 && (size < Renderer::kMinShadowMapSize || size > Renderer::kMaxShadowMapSize))) {
        const int used = size < 0
                             ? Renderer::kDefaultShadowMapSize
                             : std::clamp(size, Renderer::kMinShadowMapSize, Renderer::kMaxShadowMapSize);
        engine::log::Warning("Settings: render.shadow_map_size must be 0 (no shadows) or " +
                             std::to_string(Renderer::kMinShadowMapSize) + " to " +
                             std::to_string(Renderer::kMaxShadowMapSize) + "; using " + std::to_string(used));
        return used;
    }
    return size;
}

}  // namespace

int RunWindow(const Options& options) {
    InstallQuitSignals();
    const bool screenshot = !options.screenshot.empty();

    GameSession session(options, false);
    engine::Engine& engine = session.Engine();
    // Screenshot runs step a fixed 1/60 s per frame, so the same command gives the same picture; so do
    // recorded and replayed runs, so that a recording plays back the same.
    if (screenshot || !options.record.empty() || options.replayData)
        engine.SetClock(std::make_unique<engine::FixedStepClock>());

    engine::render::WindowOptions windowOptions;
    // A phone held upright by default; "window.width" and "window.height" try other screens (the
    // screenshots of the landscape layouts use 1280 x 720).
    const engine::Settings& settings = engine::GlobalSettings();
    windowOptions.width = std::clamp(settings.GetInt("window.width", windowOptions.width), 160, 8192);
    windowOptions.height = std::clamp(settings.GetInt("window.height", windowOptions.height), 160, 8192);
    // A screenshot needs no one to look at the window: SDL's offscreen driver may draw it.
    windowOptions.allowOffscreen = screenshot;
    windowOptions.pauseOnFocusLoss = !screenshot;
    windowOptions.fitScreen = !screenshot;
    windowOptions.shadowMapSize = ShadowMapSize();
    std::string error;
    auto window = engine::render::Window::Open(engine, windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "titan: %s\n", error.c_str());
        return 2;
    }
    OpenAudio();
    engine::Haptics::Open();

    if (options.demo) {
        // The renderer's own showcase, for checking the picture without the game.
        engine::Scene& scene = engine.CreateScene("Demo", -1);
        engine.SetActiveScene(&scene);
        engine::render::BuildDemoScene(engine, scene);
    } else if (!session.StartGame()) {
        return 1;
    }

    // The UI tree over the 3D picture.
    engine::ui::PaintOptions paint;
    paint.fontFor = engine::render::UiFontFor;
    engine::ScopedConnection uiPainter = engine::render::AddOverlayPainter([&engine, paint] {
        engine::ui::PaintUi(ImGui::GetBackgroundDrawList(), engine::render::UiFont(), engine, paint);
    });

    std::vector<engine::ScopedConnection> consoleItems;
    consoleItems.emplace_back(engine::DebugConsole::AddInfo("Renderer", "Driver", window->VideoDriver()));
    consoleItems.emplace_back(engine::DebugConsole::AddInfo("Renderer", "OpenGL", window->GlVersion()));
    consoleItems.emplace_back(engine::DebugConsole::AddToggle(
        "Pause game time", [&engine] { return engine.GetTime().timeScale == 0; },
        [&engine](bool paused) { engine.GetTime().timeScale = paused ? 0.0f : 1.0f; }));

    const int frames = options.frames >= 0 ? options.frames : (screenshot ? 1 : -1);
    int done = 0;
    int exitCode = 0;
    while (!engine.QuitRequested() && (frames < 0 || done < frames) && !session.ReplayDone()) {
        const auto frameStart = std::chrono::steady_clock::now();
        // A paused (unfocused or minimised) game runs no frames; it only waits for the window.
        window->PumpEvents(engine.Paused() ? 100 : 0);
        if (QuitSignalled())
            engine.Quit();
        engine::AudioOutput::SetPaused(engine.Paused());
        if (engine.QuitRequested() || engine.Paused())
            continue;
        if (screenshot && done + 1 >= frames)
            window->CaptureNextFrame();
        engine.Frame();
        session.AfterFrame();
        ++done;
        // The loading display shows the failure; the window stays until the player closes it.
        if (session.StartupFailed() && exitCode == 0) {
            std::fprintf(stderr, "titan: start-up failed: %s\n", session.StartupError().c_str());
            exitCode = 1;
        }
        if (!screenshot)
            WaitForTargetFrameRate(frameStart);
    }

    if (screenshot) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (!window->TakeCapture(pixels, w, h)) {
            std::fprintf(stderr, "titan: no frame was drawn for the screenshot (--frames %d)\n", frames);
            exitCode = 1;
        } else if (!engine::render::WritePngBottomUp(options.screenshot, w, h, pixels)) {
            std::fprintf(stderr, "titan: cannot write %s\n", options.screenshot.c_str());
            exitCode = 1;
        } else {
            std::printf("titan: wrote %s (%dx%d, frame %d, %s)\n", options.screenshot.c_str(), w, h, done,
                        window->VideoDriver().c_str());
        }
    }
    CheckLeaksWhileLibrariesAreLoaded();
    engine.Quit();
    if (const int code = session.Finish(); code != 0 && exitCode == 0)
        exitCode = code;
    consoleItems.clear();
    uiPainter = engine::ScopedConnection();
    engine::Haptics::Close();
    engine::AudioOutput::Close();
    window.reset();
    SDL_Quit();
    return exitCode;
}

}  // namespace app
