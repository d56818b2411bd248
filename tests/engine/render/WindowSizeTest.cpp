// The window a screen cannot hold is shrunk to fit it, with its shape kept; one that fits keeps its size.
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace {

using engine::render::FitWindowToScreen;
using engine::render::WindowSize;

TEST(WindowSizeTest, AWindowTheScreenCannotHoldShrinksToFitWithItsShape) {
    struct Case {
        const char* name;
        WindowSize requested;
        WindowSize usable;
        WindowSize expected;
    };
    // When the height is the limit, the shrunk window takes nine tenths of it: 1050 gives 945, and
    // 720 * 945 / 1280 = 531.56 drops to 531. When the width is the limit, all of it is used: 1280
    // to 1024 is a factor of 0.8, which turns 720 into 576.
    const Case cases[] = {
        {"upright on a 1080p desktop", {720, 1280}, {1920, 1050}, {531, 945}},
        {"upright on a screen of its size", {720, 1280}, {720, 1280}, {720, 1280}},
        {"turned on a 1080p desktop", {1280, 720}, {1920, 1050}, {1280, 720}},
        {"turned on a narrow screen", {1280, 720}, {1024, 768}, {1024, 576}},
        {"wider than the screen only", {2000, 500}, {1600, 1200}, {1600, 400}},
        {"the screen's area unknown", {720, 1280}, {0, 0}, {720, 1280}},
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindowToScreen(c.requested, c.usable);
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
        // A usable size of 0 sets no limit, so that row compares the result with itself and passes
        // here.
        EXPECT_LE(got.width, c.usable.width > 0 ? c.usable.width : got.width) << c.name;
        EXPECT_LE(got.height, c.usable.height > 0 ? c.usable.height : got.height) << c.name;
    }
}

}  // namespace
