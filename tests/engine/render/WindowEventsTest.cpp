// The window's events reach the engine: clicks and touches become pointer events in bottom-left pixels,
// losing focus or minimising pauses, closing quits. SDL's offscreen driver gives a real window and GL
// context without a display; the events are pushed into SDL's queue as the system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <imgui.h>
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Decal.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugConsole.h"
#include "engine/render/DemoScene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/UiFont.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"

namespace {

// Pushes SDL events into the queue, lets the window pump them, and checks what reaches the engine:
// pointer events, pause and quit callbacks, and drawn pixels. The fixture opens an engine and an
// offscreen window for each test, and the recorder notes lifecycle callbacks in order so that a
// repeated or absent one shows up. Drawing tests ask for a capture before running a frame and read
// the pixels afterwards.
class PauseRecorder : public engine::Behaviour {
    TITAN_CLASS(PauseRecorder)
public:
    std::vector<std::string> journal;

protected:
    void OnPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void OnQuit() override { journal.push_back("quit"); }
};

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window opens, because SDL chooses its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::EngineOptions options;
        options.headless = false;
        engine_ = std::make_unique<engine::Engine>(options);
        engine::render::WindowOptions w;
        w.allowOffscreen = true;
        std::string error;
        window_ = engine::render::Window::Open(*engine_, w, error);
        // The skip returns from SetUp here, so the test body does not run and scene_ and recorder_
        // stay null; TearDown still runs.
        if (!window_)
            GTEST_SKIP() << "no offscreen GL window here: " << error;
        // Handles whatever opening the window queued, then clears any pause that caused. The
        // recorder is added only afterwards, so its journal starts empty, and the last line
        // discards early pointer events.
        window_->PumpEvents();
        engine_->SetPaused(false);
        scene_ = &engine_->CreateScene("Test");
        recorder_ = engine_->CreateObject("Recorder", nullptr, scene_)->AddComponent<PauseRecorder>();
        engine_->Input().Drain();
    }
    void TearDown() override {
        // The window was opened on the engine, so it goes first, and SDL shuts down once both are
        // gone. The variable is cleared so that later tests do not inherit the driver.
        window_.reset();
        engine_.reset();
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
    }

    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        SDL_PushEvent(&e);
    }
    // x and y are in window coordinates from the top-left, as SDL reports them; the flip to
    // bottom-left is what the tests check.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::render::Window> window_;
    // Both belong to the engine and are dangling once it is reset.
    engine::Scene* scene_ = nullptr;
    PauseRecorder* recorder_ = nullptr;
};

TEST_F(WindowEventsTest, ScreenStateIsTheDrawableSize) {
    EXPECT_EQ(engine_->GetScreen().width, window_->DrawableWidth());
    EXPECT_EQ(engine_->GetScreen().height, window_->DrawableHeight());
    EXPECT_EQ(window_->DrawableWidth(), 720);
    EXPECT_EQ(window_->DrawableHeight(), 1280);
}

TEST_F(WindowEventsTest, ClickBecomesPointerDownAndUpFromTheBottomLeft) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouse(SDL_MOUSEBUTTONUP, 110, 1270);
    window_->PumpEvents();
    const auto events = engine_->Input().Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, engine::PointerEvent::Type::Down);
    // The y axis is flipped within a height of 1280: 1280 - 200 = 1080, and for the release 1280 -
    // 1270 = 10.
    EXPECT_EQ(events[0].position, engine::Vec2(100, 1080));
    EXPECT_EQ(events[1].type, engine::PointerEvent::Type::Up);
    EXPECT_EQ(events[1].position, engine::Vec2(110, 10));
}

TEST_F(WindowEventsTest, TouchBecomesPointerEventsAndItsMouseCopyIsDropped) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    // SDL can also report a touch as a mouse press, marked with SDL_TOUCH_MOUSEID. Handling it too
    // would make one tap count twice, so only the two finger events may come through.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&copy);
    // The same event is reused, so the release carries the finger id and position of the press.
    e.type = SDL_FINGERUP;
    SDL_PushEvent(&e);
    window_->PumpEvents();
    const auto events = engine_->Input().Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, engine::PointerEvent::Type::Down);
    // Finger positions are fractions from the top-left: 0.5 * 720 = 360 and (1 - 0.25) * 1280 =
    // 960.
    EXPECT_EQ(events[0].position, engine::Vec2(360, 960));
    EXPECT_EQ(events[0].pointerId, 0) << "the first finger is pointer 0";
    EXPECT_EQ(events[1].type, engine::PointerEvent::Type::Up);
}

TEST_F(WindowEventsTest, FocusLossAndMinimisingPause) {
    // Events are pumped one at a time so that the paused state can be checked after each change.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window_->PumpEvents();
    EXPECT_TRUE(engine_->Paused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PumpEvents();
    EXPECT_FALSE(engine_->Paused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    window_->PumpEvents();
    EXPECT_TRUE(engine_->Paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window_->PumpEvents();
    EXPECT_FALSE(engine_->Paused());
    // The exact list also shows that each change was reported once.
    EXPECT_EQ(recorder_->journal, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(WindowEventsTest, ClosingTheWindowQuitsOnce) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // SDL may follow the closing of the last window with a quit event of its own, so both are
    // queued and the behaviour must still hear of it once.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window_->PumpEvents();
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_EQ(recorder_->journal, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowEventsTest, AFrameDrawsAndCapturesThePicture) {
    // The request has to come before the frame that is to be captured.
    window_->CaptureNextFrame();
    engine_->Frame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(window_->TakeCapture(rgba, w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // Four bytes for each pixel, with no padding between rows.
    ASSERT_EQ(rgba.size(), 720u * 1280u * 4u);
    EXPECT_FALSE(window_->TakeCapture(rgba, w, h)) << "one capture per request";
}

std::vector<uint8_t> DrawOneFrame(engine::Engine& engine, engine::render::Window& window) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    window.CaptureNextFrame();
    engine.Frame();
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // so cannot be used in a function that returns one.
    EXPECT_TRUE(window.TakeCapture(rgba, w, h));
    return rgba;
}

// Counts pixels whose red, green or blue differ at all, ignoring alpha. Only the length both
// pictures share is compared, and i + 3 keeps the loop off a partial pixel at the end; two empty
// pictures give 0.
size_t DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

TEST_F(WindowEventsTest, BackquoteTogglesTheDebugConsoleWhichDraws) {
    bool flag = false;
    engine::ScopedConnection toggle = engine::DebugConsole::AddToggle("Test switch", flag);
    // Visibility is shared by the process, so it is set before the baseline picture is taken and
    // put back at the end.
    engine::DebugConsole::SetVisible(false);
    const auto hidden = DrawOneFrame(*engine_, *window_);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKQUOTE;
    SDL_PushEvent(&key);
    window_->PumpEvents();
    EXPECT_TRUE(engine::DebugConsole::Visible());
    DrawOneFrame(*engine_, *window_);  // ImGui lays a new window out over its first frame
    const auto shown = DrawOneFrame(*engine_, *window_);
    // 5000 is about half a percent of the 921600 pixels, more than a few stray differences would
    // make.
    EXPECT_GT(DifferentPixels(hidden, shown), 5000u) << "the console window is drawn";
    engine::DebugConsole::SetVisible(false);
}

TEST_F(WindowEventsTest, OverlayPaintersDrawInTheImGuiFrameWithTheUiFont) {
    ASSERT_NE(engine::render::UiFont(), nullptr);
    EXPECT_GT(engine::render::UiFontSize(), 0);
    // The painter captures calls and topLeft by reference; they are declared before its connection
    // and so outlive it.
    int calls = 0;
    engine::Vec2 topLeft;
    engine::ScopedConnection painter = engine::render::AddOverlayPainter([&] {
        ++calls;
        // A square over the screen pixels (100..200, 1000..1100) from the bottom-left.
        topLeft = engine::render::ScreenPixelsToOverlay(engine::Vec2(100, 1100));
        const engine::Vec2 bottomRight = engine::render::ScreenPixelsToOverlay(engine::Vec2(200, 1000));
        ImGui::GetBackgroundDrawList()->AddRectFilled(
            ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y), IM_COL32(255, 0, 0, 255));
    });
    const auto rgba = DrawOneFrame(*engine_, *window_);
    EXPECT_EQ(calls, 1);
    // The overlay counts from the top-left, so pixel height 1100 becomes 1280 - 1100 = 180.
    EXPECT_EQ(topLeft, engine::Vec2(100, 180));
    // GL rows are bottom-up, so the capture's (150, 1050) is inside the square.
    const size_t i = (1050u * 720u + 150u) * 4u;
    EXPECT_EQ(rgba[i], 255);
    EXPECT_EQ(rgba[i + 1], 0);
    EXPECT_EQ(rgba[i + 2], 0);
    // Assigning an empty connection drops the held one, which removes the painter before the next
    // frame.
    painter = engine::ScopedConnection();
    DrawOneFrame(*engine_, *window_);
    EXPECT_EQ(calls, 1) << "a disconnected painter is not called";
}

TEST_F(WindowEventsTest, EveryKindOfObjectDrawsWithoutGlErrors) {
    engine::render::BuildDemoScene(*engine_, *scene_);
    // Odd cases beside the demo: a flattened mesh, a translucent one, more particles than one draw holds,
    // a decal at alpha 0, and a very wide camera.
    auto* flat = engine_->CreateObject("Flat", nullptr, scene_);
    // A zero scale on y gives a transform with no inverse, a hard case for code that derives
    // normals from one.
    flat->SetLocalScale(engine::Vec3(1, 0, 1));
    flat->AddComponent<engine::MeshRenderer>();
    auto* glass = engine_->CreateObject("Glass", nullptr, scene_)->AddComponent<engine::MeshRenderer>();
    glass->_primitive = engine::PrimitiveType::Sphere;
    glass->_color.a = 0.4f;
    auto* swarm = engine_->CreateObject("Swarm", nullptr, scene_)->AddComponent<engine::ParticleSystem>();
    swarm->_maxParticles = 20000;
    swarm->Emit(20000);
    engine_->CreateObject("Faded", nullptr, scene_)->AddComponent<engine::Decal>()->SetAlpha(0);
    engine::Camera::Main(*engine_)->_fieldOfView = 170;
    for (int i = 0; i < 3; ++i) {
        window_->PumpEvents();
        engine_->Frame();
        // Checked after every frame, so that an error in an early one is not hidden by a later
        // clean one.
        EXPECT_EQ(window_->LastStats().glErrors, 0);
    }
    EXPECT_GT(window_->LastStats().particles, 10000);
    EXPECT_GT(window_->LastStats().decals, 0);
    EXPECT_GT(window_->LastStats().meshes, 20);
}

}  // namespace
