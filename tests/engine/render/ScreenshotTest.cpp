// A screenshot of the demo scene under Xvfb (Mesa's software renderer) has the expected colours where
// the camera says the objects are: the sky, the red box on the right, the blue sphere on the left, the
// ground lit and in the box's shadow.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Light.h"
#include "support/EngineFixture.h"

#ifndef TITAN_RENDER_SNAPSHOT
#error "TITAN_RENDER_SNAPSHOT must name the render_snapshot program"
#endif

namespace {

using engine::Vec3;

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
        if (!data)
            return false;
        pixels_.assign(data, data + static_cast<size_t>(width_) * height_ * 3);
        stbi_image_free(data);
        return true;
    }
    // (x, y) in pixels from the bottom-left, like the camera's.
    Rgb At(int x, int y) const {
        const size_t row = static_cast<size_t>(height_ - 1 - y);
        const size_t i = (row * width_ + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScreenshotTest : public testing_support::EngineTest {
protected:
    // The demo scene's camera, computed without a window: the same screen size as the shot.
    engine::Camera* Camera() { return engine::Camera::Main(Eng()); }

    void SetUp() override { engine::render::BuildDemoScene(Eng(), MainScene()); }

    std::optional<Picture> Shoot(int frames, const std::string& extra) {
        const std::string dir = ::testing::TempDir();
        const std::string png = dir + "/titan_render_shot_" + std::to_string(getpid()) + ".png";
        const std::string log = png + ".log";
        // Parallel tests each start their own X server; -a searches for a free display from a start
        // number of our own, and a lost race is retried with another one.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const int start = 100 + static_cast<int>((getpid() * 7 + attempt * 131) % 800);
            const std::string command = "xvfb-run -a -n " + std::to_string(start) +
                                        " -s '-screen 0 720x1280x24' " TITAN_RENDER_SNAPSHOT " '" + png +
                                        "' " + std::to_string(frames) + " " + extra + " >'" + log + "' 2>&1";
            std::filesystem::remove(png);
            if (std::system(command.c_str()) == 0) {
                Picture p;
                if (p.Load(png)) {
                    output_ = ReadAll(log);
                    std::filesystem::remove(png);
                    std::filesystem::remove(log);
                    return p;
                }
            }
        }
        ADD_FAILURE() << "render_snapshot failed under xvfb-run:\n" << ReadAll(log);
        return std::nullopt;
    }

    // The ground where the light through the demo box's top corner lands (beside the box on the
    // camera's side, not hidden by it), and the ground well right of the box.
    std::pair<Rgb, Rgb> ShadowAndLitGround(const Picture& shot) {
        const engine::Light* light = engine::Light::Main(Eng());
        EXPECT_NE(light, nullptr);
        const Vec3 l = light ? light->Direction() : Vec3(0, -1, 0);
        EXPECT_LT(l.y, 0);
        const Vec3 inside(2.2f, 0.9f, 1.9f);
        const Vec3 shadowPoint = inside + l * (-inside.y / l.y);
        EXPECT_LT(shadowPoint.x, 2.0f) << "the demo's light should throw the box's shadow to its left";
        const Vec3 shadowPixel = Camera()->WorldToScreenPoint(shadowPoint);
        const Vec3 litPixel = Camera()->WorldToScreenPoint(Vec3(5.0f, 0, -1.0f));
        return {shot.At(static_cast<int>(shadowPixel.x), static_cast<int>(shadowPixel.y)),
                shot.At(static_cast<int>(litPixel.x), static_cast<int>(litPixel.y))};
    }

    std::string output_;  // what render_snapshot printed: size, driver, GL version
};

class ScreenshotApiTest : public ScreenshotTest, public ::testing::WithParamInterface<const char*> {};

// Desktop OpenGL 3.3 core, and OpenGL ES 3.0 (the phone's API: the shaders keep to the shared subset).
TEST_P(ScreenshotApiTest, KnownSceneHasExpectedColoursAtChosenPixels) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run or Xvfb is not installed (package xvfb)";
    auto shot = Shoot(3, GetParam());
    ASSERT_TRUE(shot);
    if (std::string(GetParam()) == "gles")
        EXPECT_NE(output_.find("OpenGL ES"), std::string::npos) << output_;
    else
        EXPECT_NE(output_.find("Core Profile"), std::string::npos) << output_;
    ASSERT_EQ(shot->Width(), 720);
    ASSERT_EQ(shot->Height(), 1280);

    // Sky: the camera's background colour, exactly (no fog, nothing drawn there).
    const engine::Color sky = Camera()->_backgroundColor;
    const Rgb top = shot->At(360, 1270);
    EXPECT_NEAR(top.r, sky.r * 255, 1.5);
    EXPECT_NEAR(top.g, sky.g * 255, 1.5);
    EXPECT_NEAR(top.b, sky.b * 255, 1.5);

    // Where the camera projects the red box's top and the blue sphere's middle.
    const Vec3 boxTop = Camera()->WorldToScreenPoint(Vec3(2.6f, 1.2f, 1.5f));
    ASSERT_GT(boxTop.x, 360) << "+X is on the right of the picture";
    const Rgb box = shot->At(static_cast<int>(boxTop.x), static_cast<int>(boxTop.y) - 4);
    EXPECT_GT(box.r, 120);
    EXPECT_GT(box.r, 2 * box.g);
    EXPECT_GT(box.r, 2 * box.b);

    const Vec3 sphere = Camera()->WorldToScreenPoint(Vec3(-2.4f, 0.8f, 1.8f));
    ASSERT_LT(sphere.x, 360);
    const Rgb ball = shot->At(static_cast<int>(sphere.x), static_cast<int>(sphere.y));
    EXPECT_GT(ball.b, 120);
    EXPECT_GT(ball.b, ball.r + 60);
    EXPECT_GT(ball.b, ball.g + 40);

    // The ground right of the box is lit; the ground where the light through the box's top corner lands
    // is in its shadow, clearly darker, with the same hue.
    const auto [shade, lit] = ShadowAndLitGround(*shot);
    EXPECT_GT(lit.g, lit.r) << "grass";
    EXPECT_GT(shade.g, shade.r) << "grass in shadow";
    EXPECT_LT(shade.g, lit.g * 0.8) << "the shadow darkens the ground";
}

// The shadow map's size is a setting; 0 draws no shadows, so the ground beside the box is as lit as
// the ground away from it.
TEST_F(ScreenshotTest, WithTheShadowMapOffNothingIsShadowed) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run or Xvfb is not installed (package xvfb)";
    auto shot = Shoot(3, "shadows=0");
    ASSERT_TRUE(shot);
    const auto [shade, lit] = ShadowAndLitGround(*shot);
    EXPECT_NEAR(shade.g, lit.g, lit.g * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Apis, ScreenshotApiTest, ::testing::Values("gl", "gles"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
