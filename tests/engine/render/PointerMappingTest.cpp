// A click or a touch becomes a position in pixels from the bottom-left, the convention the camera's
// screen ray takes.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;
using engine::render::TouchToScreenPixels;
using engine::render::WindowPointToScreenPixels;

// Checks the conversions from window clicks and normalised touches to pixels counted from the
// bottom-left, first against a table of known positions, then end to end. The last test projects
// an object's point to the screen, turns it into a click, converts it back and casts the camera's
// ray, which must pass through the same point.
struct ClickCase {
    const char* name;
    Vec2 window;    // window units, top-left origin
    Vec2 size;      // window size
    Vec2 drawable;  // drawable pixels
    Vec2 expected;  // pixels from the bottom-left
};

TEST(PointerMappingTest, WindowPointsBecomeBottomLeftPixels) {
    // The high-dpi row is the one where window units and pixels differ: the scale is 720 / 360 =
    // 2, so (100, 200) becomes (200, 400) from the top, and 1280 - 400 gives 880 from the bottom.
    const ClickCase cases[] = {
        {"top-left corner", {0, 0}, {720, 1280}, {720, 1280}, {0, 1280}},
        {"bottom-left corner", {0, 1280}, {720, 1280}, {720, 1280}, {0, 0}},
        {"centre", {360, 640}, {720, 1280}, {720, 1280}, {360, 640}},
        {"near the top right", {700, 20}, {720, 1280}, {720, 1280}, {700, 1260}},
        {"high-dpi window", {100, 200}, {360, 640}, {720, 1280}, {200, 880}},
    };
    for (const ClickCase& c : cases) {
        const Vec2 p = WindowPointToScreenPixels(c.window, c.size, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.name;
    }
}

TEST(PointerMappingTest, TouchesUseTheSameConvention) {
    // Touches arrive as fractions of the picture from its top-left, so (0.25, 0.75) becomes 0.25 *
    // 720 = 180 and (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(TouchToScreenPixels(Vec2(0, 0), Vec2(720, 1280)), Vec2(0, 1280));
    EXPECT_EQ(TouchToScreenPixels(Vec2(1, 1), Vec2(720, 1280)), Vec2(720, 0));
    EXPECT_EQ(TouchToScreenPixels(Vec2(0.25f, 0.75f), Vec2(720, 1280)), Vec2(180, 320));
}

class TapRayTest : public testing_support::EngineTest {};

TEST_F(TapRayTest, AClickOnAnObjectsPixelCastsARayThroughIt) {
    auto* camera = Make("Camera")->AddComponent<engine::Camera>();
    camera->Object()->SetPosition(engine::Vec3(0, 5, -5));
    camera->Object()->LookAt(engine::Vec3(0, 0, 5));
    const engine::Vec3 target(1.5f, 0.5f, 4);
    const engine::Vec3 onScreen = camera->WorldToScreenPoint(target);
    // The window reports the click in top-left window coordinates.
    const Vec2 click(onScreen.x, 1280 - onScreen.y);
    const Vec2 tap = WindowPointToScreenPixels(click, Vec2(720, 1280), Vec2(720, 1280));
    const auto ray = camera->ScreenPointToRay(tap);
    const engine::Vec3 d = target - ray.origin;
    // The length of the offset left after removing its part along the unit ray, which is the
    // target's distance from the ray.
    EXPECT_LT(glm::length(d - ray.direction * glm::dot(d, ray.direction)), 1e-3f);
}

}  // namespace
