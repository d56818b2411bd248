#pragma once
// The game's window: an SDL2 window with a GL context, the renderer and ImGui. It turns mouse clicks and
// touches into pointer events (pixels from the bottom-left) on the engine's input queue, keeps the
// engine's screen size equal to the drawable size, pauses the engine while the window has lost focus or
// is minimised, and asks the engine to quit when the window is closed. During the render phase of each
// frame it draws the scene, opens the ImGui frame for the overlay painters and the debug console, and
// presents the picture. No SDL or GL type appears here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
}

namespace engine::render {

struct WindowOptions {
    int width = 720;
    int height = 1280;
    std::string title = "Titan";
    // SDL falls back to an invisible "offscreen" driver when there is no display. Unless this is set,
    // opening the window then fails with an explanation instead of running a game nobody can see.
    bool allowOffscreen = false;
    // Pause the engine when the window loses focus (off for unattended screenshot runs).
    bool pauseOnFocusLoss = true;
    // Ask for an OpenGL ES 3.0 context first (the phone's API) instead of desktop OpenGL 3.3 core.
    bool preferGles = false;
    // Shrink a window the screen cannot hold (the upright default on a 1080-pixel desktop) to fit it, with
    // the same shape. Off where the exact size matters more than the view (screenshots).
    bool fitScreen = true;
    // The light's shadow map side in texels, 0 for no shadows (Renderer::SetShadowMapSize).
    int shadowMapSize = Renderer::kDefaultShadowMapSize;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The requested size, scaled down with its shape kept when it does not fit the screen's usable area
// (an unknown area, 0 wide or high, fits anything). A shrunk window leaves a tenth of the height for
// the window manager's title bar, which the usable area does not count.
WindowSize FitWindowToScreen(WindowSize requested, WindowSize usable);

// Pointer positions: a window point (top-left origin, in window units) to drawable pixels from the
// bottom-left; a touch position (0..1 across the window, top-left origin) to the same pixels.
Vec2 WindowPointToScreenPixels(Vec2 point, Vec2 windowSize, Vec2 drawableSize);
Vec2 TouchToScreenPixels(Vec2 normalized, Vec2 drawableSize);

class Window {
public:
    // Null with `error` set when no usable window can be made.
    static std::unique_ptr<Window> Open(Engine& engine, const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& VideoDriver() const;
    // The GL version text of the context.
    const std::string& GlVersion() const;

    // Handles every pending window event. With `timeoutMs` > 0 it first waits that long for one.
    void PumpEvents(int timeoutMs = 0);
    bool Minimized() const;

    // The next frame drawn is kept (after the overlays, before it is presented).
    void CaptureNextFrame();
    // The kept frame, RGBA bottom row first; false when none was kept.
    bool TakeCapture(std::vector<uint8_t>& rgba, int& width, int& height);

    int DrawableWidth() const;
    int DrawableHeight() const;
    const FrameStats& LastStats() const;
    Renderer& GetRenderer();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
