// Opens an SDL window with a GL context, passes its input to the engine and draws frames through
// the renderer and ImGui. Opening brings up video, window, context, renderer, ImGui and fonts in
// that order, then hooks two steps of the engine's frame: one draws the scene and starts an ImGui
// frame, the other paints the overlays, takes a requested capture and swaps. Pumping events is a
// separate call that turns SDL events into pointer events, pauses and screen sizes. Pointer
// positions are drawable pixels with y growing upwards, whereas SDL and ImGui count down from the
// top.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/Window.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DebugConsole.h"
#include "engine/render/UiFont.h"

namespace engine::render {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The game's UI reads at arm's length in the bold cut.
constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kUiFontSize = 64;
// Titles are drawn from a larger atlas, so they stay sharp.
constexpr float kUiLargeFontSize = 128;
constexpr float kConsoleFontSize = 26;
// Finger ids start at 0, so -1 cannot collide with a touch.
constexpr int kMousePointerId = -1;

// Shared by the whole process. The fonts belong to ImGui's atlas, so these pointers must be
// cleared when the ImGui context goes.
ImFont* g_uiFont = nullptr;
float g_uiFontSize = kUiFontSize;
ImFont* g_uiLargeFont = nullptr;

}  // namespace

ImFont* UiFont() {
    return g_uiFont;
}
float UiFontSize() {
    return g_uiFontSize;
}
// A request for exactly the regular size still gets the regular font. Without a large font, every
// size falls back to the regular one.
ImFont* UiFontFor(float pixelSize) {
    if (g_uiLargeFont && pixelSize > g_uiFontSize)
        return g_uiLargeFont;
    return g_uiFont;
}
void SetUiFont(ImFont* font, float size, ImFont* large) {
    g_uiFont = font;
    g_uiFontSize = size;
    g_uiLargeFont = large;
}

// Scales from window units to drawable pixels, which differ on high-DPI screens, and flips y. In a
// 360 x 640 window with a 720 x 1280 drawable, (90, 160) becomes (180, 1280 - 320) = (180, 960). A
// window side of zero counts as scale 1, which avoids a division by zero.
Vec2 WindowPointToScreenPixels(Vec2 point, Vec2 windowSize, Vec2 drawableSize) {
    const Vec2 scale(windowSize.x > 0 ? drawableSize.x / windowSize.x : 1,
                     windowSize.y > 0 ? drawableSize.y / windowSize.y : 1);
    return Vec2(point.x * scale.x, drawableSize.y - point.y * scale.y);
}

// SDL gives touches as fractions of the window from its top left, so no window size is needed:
// (0.25, 0.25) on 720 x 1280 gives (180, 960).
Vec2 TouchToScreenPixels(Vec2 normalized, Vec2 drawableSize) {
    return Vec2(normalized.x * drawableSize.x, (1 - normalized.y) * drawableSize.y);
}

// Shrinks a window that is too big while keeping its proportions, and never enlarges one. Unknown
// or empty sizes return the request unchanged.
WindowSize FitWindowToScreen(WindowSize requested, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || requested.width <= 0 || requested.height <= 0)
        return requested;
    if (requested.width <= usable.width && requested.height <= usable.height)
        return requested;
    // A tenth of the height is held back once shrinking is needed. For 720 x 1280 on a usable 1920
    // x 800, room is 720 and the scale is 720 / 1280 = 0.5625, giving 405 x 720.
    const double room = usable.height * 0.9;
    const double scale = std::min(usable.width / static_cast<double>(requested.width),
                                  room / static_cast<double>(requested.height));
    // Truncation could turn a very thin window's side into 0, so each side stays at least 1.
    return {std::max(1, static_cast<int>(requested.width * scale)),
            std::max(1, static_cast<int>(requested.height * scale))};
}

// Holds everything the window owns. It stays at one heap address for its whole life, which the
// frame callbacks rely on because they capture `this`. The engine is only referenced and must
// outlive it.
struct Window::Impl {
    Engine& engine;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    std::unique_ptr<Renderer> renderer;
    std::string driver;
    std::string glVersion;
    std::vector<Connection> phases;
    bool focused = true;
    bool minimized = false;
    // True only between a left press that was passed to the game and its release, so moves and
    // releases that began elsewhere are ignored.
    bool mouseDown = false;
    // Neither of the values BeginFrame asks for, so the first frame always sets the interval.
    int swapInterval = -2;
    bool captureNext = false;
    bool captured = false;
    std::vector<uint8_t> capture;
    int captureWidth = 0, captureHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
    FrameStats stats;
    // Maps SDL's finger ids to the small ids the game sees. An entry lives until its finger lifts.
    std::map<SDL_FingerID, int> fingers;

    Impl(Engine& e, const WindowOptions& o) : engine(e), options(o) {}

    // Also cleans up after an Open that failed halfway, hence the checks. The callbacks go first
    // so that no frame can run on a half-destroyed window.
    ~Impl() {
        for (Connection& c : phases)
            c.Disconnect();
        // ImGui's backend and the renderer delete GL objects below, which needs this context to be
        // current.
        if (context)
            SDL_GL_MakeCurrent(window, context);
        if (imgui) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            SetUiFont(nullptr, kUiFontSize);
        }
        // Reset by hand because members are destroyed after this body, when the GL context would
        // already be gone.
        renderer.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Makes one attempt, with ES 3.0 or core 3.3. The attributes must be set before the window is
    // created, since SDL chooses the window's pixel format from them; that is why each attempt
    // makes its own window.
    bool CreateContext(bool es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window)
            return false;
        context = SDL_GL_CreateContext(window);
        if (!context) {
            SDL_DestroyWindow(window);
            // Cleared so that neither a second attempt nor the destructor touches the destroyed
            // window.
            window = nullptr;
            return false;
        }
        return true;
    }

    // Must run after the driver is known and before CreateContext, which reads the options it
    // changes. If the screen's bounds cannot be read, the requested size stays.
    void FitToScreen() {
        // The offscreen and dummy drivers have no screen anyone looks at: their windows keep their size.
        SDL_Rect usable{};
        if (!options.fitScreen || driver == "offscreen" || driver == "dummy" ||
            SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return;
        const WindowSize requested{options.width, options.height};
        const WindowSize fitted = FitWindowToScreen(requested, {usable.w, usable.h});
        if (fitted == requested)
            return;
        log::Info("Window: " + std::to_string(requested.width) + "x" + std::to_string(requested.height) +
                  " does not fit the screen's " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                  "; opened at " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
        options.width = fitted.width;
        options.height = fitted.height;
    }

    // On failure it returns at once and leaves what was already made to the destructor.
    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL's video: ") + SDL_GetError();
            return false;
        }
        const char* d = SDL_GetCurrentVideoDriver();
        driver = d ? d : "";
        if ((driver == "offscreen" || driver == "dummy") && !options.allowOffscreen) {
            error = "there is no display to open a window on (SDL picked its '" + driver +
                    "' driver). Run 'titan --headless' to play without a window, or run under a virtual "
                    "display: xvfb-run -a -s '-screen 0 720x1280x24' titan ...";
            return false;
        }
        FitToScreen();
        const bool first = options.preferGles;
        // The preferred kind is tried first and the other one only if that fails; the error text
        // reports SDL's latest message.
        if (!CreateContext(first) && !CreateContext(!first)) {
            error = std::string("cannot make an OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        glVersion = version ? version : "";
        // Read from the context actually obtained, since the fallback may have won. It selects the
        // GLSL version line for ImGui's backend.
        const bool es = glVersion.find("OpenGL ES") != std::string::npos;

        renderer = std::make_unique<Renderer>();
        renderer->SetShadowMapSize(options.shadowMapSize);
        if (!renderer->Init(error))
            return false;

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui = true;
        ImGuiIO& io = ImGui::GetIO();
        // Null names stop ImGui from writing its settings and log files to the working directory.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImGui::StyleColorsDark();
        ImGui::GetStyle().ScaleAllSizes(2.0f);
        ImGui_ImplSDL2_InitForOpenGL(window, context);
        ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
        LoadFonts(io);

        // The engine gets a real screen size before the first frame. The callbacks are registered
        // last, when everything they use exists.
        SyncScreen();
        phases.push_back(engine.Schedule(FrameStep::DrawScene, [this] { BeginFrame(); }));
        phases.push_back(engine.Schedule(FrameStep::Present, [this] { EndFrame(); }));
        log::Info("Window: " + std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight) + " on " +
                  driver + ", " + glVersion);
        return true;
    }

    void LoadFonts(ImGuiIO& io) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
        // ImGui keeps only a pointer to the ranges and reads it when the atlas is built, after
        // this method has returned, so the storage must outlive the call. Being static, it is
        // cleared for a later window.
        static ImVector<ImWchar> ranges;
        ranges.clear();
        builder.BuildRanges(&ranges);
        ImFontConfig config;
        config.OversampleH = 2;
        ImFont* console = io.Fonts->AddFontFromFileTTF(kFontPath, kConsoleFontSize, &config, ranges.Data);
        // Each font is tried only if the one before it loaded. A missing title font alone is
        // tolerated, because UiFontFor then uses the regular one.
        ImFont* ui =
            console ? io.Fonts->AddFontFromFileTTF(kUiFontPath, kUiFontSize, &config, ranges.Data) : nullptr;
        // The large size only needs the Latin glyphs the screens use; one sample across keeps it small.
        ImFontConfig large;
        large.OversampleH = 1;
        ImFont* title = ui ? io.Fonts->AddFontFromFileTTF(kUiFontPath, kUiLargeFontSize, &large,
                                                          io.Fonts->GetGlyphRangesDefault())
                           : nullptr;
        if (!console || !ui) {
            log::Warning(std::string("Window: cannot load the fonts ") + kFontPath + " and " + kUiFontPath +
                         " (package fonts-dejavu-core); using ImGui's built-in font");
            ImFont* fallback = io.Fonts->AddFontDefault();
            // No large font is passed, so the built-in font serves every text size.
            SetUiFont(fallback, 13);
            return;
        }
        io.FontDefault = console;
        SetUiFont(ui, kUiFontSize, title);
    }

    // Run at opening, on size events and after each pump. The engine sees at least 1 x 1 even if
    // the drawable is empty, and keeps its former dpi when the display reports none.
    void SyncScreen() {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        ScreenState& screen = engine.GetScreen();
        screen.width = std::max(1, drawableWidth);
        screen.height = std::max(1, drawableHeight);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            screen.dpi = ddpi;
    }

    Vec2 MousePixels(int x, int y) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return WindowPointToScreenPixels(Vec2(x, y), Vec2(ww, wh), Vec2(drawableWidth, drawableHeight));
    }

    void Push(PointerEvent::Type type, Vec2 position, int id) {
        engine.Input().Push(PointerEvent{type, position, id});
    }

    // Touch ids are small numbers reused once their finger lifts, like a phone's.
    int FreeFingerId() const {
        // Takes the lowest id not in use. With fingers 0 and 1 down, lifting 0 frees it for the
        // next touch while the other finger remains 1. The loop ends because the map is finite.
        for (int id = 0;; ++id) {
            bool used = false;
            for (const auto& entry : fingers)
                used = used || entry.second == id;
            if (!used)
                return id;
        }
    }

    // Minimizing pauses regardless of options, while losing focus pauses only if the option asks
    // for it. Both flags are rechecked on each change, so regaining focus does not resume a
    // minimized window.
    void UpdatePause() {
        const bool paused = minimized || (options.pauseOnFocusLoss && !focused);
        engine.SetPaused(paused);
    }

    void Handle(const SDL_Event& e) {
        // ImGui sees every event, including those the game also uses.
        if (imgui)
            ImGui_ImplSDL2_ProcessEvent(&e);
        const bool consoleHasMouse = imgui && DebugConsole::Visible() && ImGui::GetIO().WantCaptureMouse;
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        engine.Quit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        UpdatePause();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        UpdatePause();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimized = true;
                        UpdatePause();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized = false;
                        UpdatePause();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        SyncScreen();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, otherwise holding the key would flicker the console.
                if (e.key.keysym.sym == SDLK_BACKQUOTE && !e.key.repeat)
                    DebugConsole::ToggleVisible();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches reach us as finger events; SDL's mouse copies of them are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    consoleHasMouse)
                    break;
                mouseDown = true;
                Push(PointerEvent::Type::Down, MousePixels(e.button.x, e.button.y), kMousePointerId);
                break;
            case SDL_MOUSEBUTTONUP:
                // The console is not consulted here: a press that reached the game gets its Up
                // even if the pointer was released over the console.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                    break;
                mouseDown = false;
                Push(PointerEvent::Type::Up, MousePixels(e.button.x, e.button.y), kMousePointerId);
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    Push(PointerEvent::Type::Move, MousePixels(e.motion.x, e.motion.y), kMousePointerId);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // A finger not seen before gets an id on its first event, whichever kind that is.
                auto it = fingers.find(e.tfinger.fingerId);
                if (it == fingers.end())
                    it = fingers.emplace(e.tfinger.fingerId, FreeFingerId()).first;
                const Vec2 pos =
                    TouchToScreenPixels(Vec2(e.tfinger.x, e.tfinger.y), Vec2(drawableWidth, drawableHeight));
                const int id = it->second;
                if (e.type == SDL_FINGERDOWN) {
                    Push(PointerEvent::Type::Down, pos, id);
                } else if (e.type == SDL_FINGERUP) {
                    Push(PointerEvent::Type::Up, pos, id);
                    // Erased after the Up is pushed, so the id becomes free only once the touch
                    // has ended.
                    fingers.erase(it);
                } else {
                    Push(PointerEvent::Type::Move, pos, id);
                }
                break;
            }
            default:
                break;
        }
    }

    // Waits at most timeoutMs for a first event, then drains the queue without waiting. With 0 it
    // does not wait at all.
    void Pump(int timeoutMs) {
        SDL_Event e;
        if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs))
            Handle(e);
        while (SDL_PollEvent(&e))
            Handle(e);
        SyncScreen();
    }

    void BeginFrame() {
        // Vsync when the game asks for no particular rate; otherwise the runner paces the frames.
        const int wanted = Time::TargetFrameRate() <= 0 ? 1 : 0;
        // The interval is set only when it changes, for example when the game sets a target rate
        // while running.
        if (wanted != swapInterval) {
            SDL_GL_SetSwapInterval(wanted);
            swapInterval = wanted;
        }
        SDL_GL_MakeCurrent(window, context);
        stats = renderer->RenderScene(engine, drawableWidth, drawableHeight);
        // The ImGui frame opened here is closed in EndFrame, so ImGui drawing has to happen
        // between the two steps, and they must run in pairs.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
    }

    void EndFrame() {
        PaintOverlays();
        DebugConsole::Draw();
        ImGui::Render();
        // Restores the full-window viewport before the overlays are drawn.
        glViewport(0, 0, drawableWidth, drawableHeight);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (captureNext) {
            // The capture includes the overlays and must come before the swap, after which the
            // back buffer's contents are undefined.
            glFinish();
            capture = renderer->ReadPixels(drawableWidth, drawableHeight);
            // The size is stored with the pixels because the window may be resized before they are
            // collected.
            captureWidth = drawableWidth;
            captureHeight = drawableHeight;
            captureNext = false;
            captured = true;
        }
        SDL_GL_SwapWindow(window);
    }
};

// Returns null with `error` set on failure; dropping the Impl then releases whatever had been
// opened.
std::unique_ptr<Window> Window::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>(engine, options);
    if (!impl->Open(error))
        return nullptr;
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
Window::~Window() = default;

const std::string& Window::VideoDriver() const {
    return impl_->driver;
}
const std::string& Window::GlVersion() const {
    return impl_->glVersion;
}
void Window::PumpEvents(int timeoutMs) {
    impl_->Pump(timeoutMs);
}
bool Window::Minimized() const {
    return impl_->minimized;
}
// Only raises a flag. The picture is taken at the end of the next frame and waits for TakeCapture.
void Window::CaptureNextFrame() {
    impl_->captureNext = true;
}
// Hands each capture over once: the pixels are moved out, and further calls return false, leaving
// the arguments untouched, until another frame is captured.
bool Window::TakeCapture(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!impl_->captured)
        return false;
    rgba = std::move(impl_->capture);
    width = impl_->captureWidth;
    height = impl_->captureHeight;
    impl_->captured = false;
    return true;
}
int Window::DrawableWidth() const {
    return impl_->drawableWidth;
}
int Window::DrawableHeight() const {
    return impl_->drawableHeight;
}
const FrameStats& Window::LastStats() const {
    return impl_->stats;
}
// The reference is valid only as long as the window lives.
Renderer& Window::GetRenderer() {
    return *impl_->renderer;
}

}  // namespace engine::render

namespace engine::render {

// Goes the opposite way to WindowPointToScreenPixels: with a 360 x 640 display at scale 2, (180,
// 960) becomes (90, 640 - 480) = (90, 160). Without an ImGui context the point comes back
// unchanged.
Vec2 ScreenPixelsToOverlay(Vec2 pixels) {
    if (!ImGui::GetCurrentContext())
        return pixels;
    const ImGuiIO& io = ImGui::GetIO();
    const Vec2 scale(io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1,
                     io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1);
    return Vec2(pixels.x / scale.x, io.DisplaySize.y - pixels.y / scale.y);
}

}  // namespace engine::render
