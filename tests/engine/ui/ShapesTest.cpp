// The outlines the painter fills for an image's shape: inside the rectangle, touching it where the
// shape says, rounded corners capped at half the shorter side.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/UiShapes.h"

namespace {

using engine::Vec2;
using engine::ui::ImageShape;
using engine::ui::Rect;
using engine::ui::ShapeOutline;

// Seeds both corners with points[0], so the list must hold at least one point. Rect keeps a corner
// and a size, hence hi - lo.
Rect Bounds(const std::vector<Vec2>& points) {
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

TEST(ShapesTest, EveryShapeFillsItsRectangle) {
    const Rect r{{10, 20}, {200, 80}};
    for (ImageShape shape :
         {ImageShape::Rectangle, ImageShape::Ellipse, ImageShape::Triangle, ImageShape::EdgeFade}) {
        // The box equals the rectangle only if the outline has points on all four sides. The star
        // is tested separately below, since it need not touch every side.
        const Rect b = Bounds(ShapeOutline(shape, r, 0));
        EXPECT_NEAR(b.min.x, r.min.x, 1e-3f) << static_cast<int>(shape);
        EXPECT_NEAR(b.min.y, r.min.y, 1e-3f) << static_cast<int>(shape);
        EXPECT_NEAR(b.size.x, r.size.x, 1e-3f) << static_cast<int>(shape);
        EXPECT_NEAR(b.size.y, r.size.y, 1e-3f) << static_cast<int>(shape);
    }
    // The star reaches the top middle and stays inside.
    const std::vector<Vec2> star = ShapeOutline(ImageShape::Star, r);
    // Five tips and five inner points; the assert also guards the star[0] reads. For this
    // rectangle the first tip is at x = 10 + 200 / 2 = 110, y = 20 + 80 = 100.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, r.Center().x, 1e-3f);
    EXPECT_NEAR(star[0].y, r.Max().y, 1e-3f);
    const Rect b = Bounds(star);
    EXPECT_GE(b.min.y, r.min.y - 1e-3f);
    EXPECT_LE(b.Max().x, r.Max().x + 1e-3f);
}

TEST(ShapesTest, AnEllipseTouchesItsSidesAndARoundedSquareOfHalfItsSideIsADisc) {
    const Rect r{{0, 0}, {100, 100}};
    // 50 is exactly half the side and 80 is above it, so the second must be capped to 50. Both
    // then give a circle of radius 50 around (50, 50).
    for (float radius : {50.0f, 80.0f}) {
        for (const Vec2& p : ShapeOutline(ImageShape::Rectangle, r, radius))
            EXPECT_NEAR(glm::length(p - r.Center()), 50, 1e-3f) << radius;
    }
    for (const Vec2& p : ShapeOutline(ImageShape::Ellipse, {{0, 0}, {200, 100}})) {
        // Dividing by the half sizes turns the ellipse into a unit circle: the point (200, 50)
        // becomes (1, 0), of length 1.
        const Vec2 q = (p - Vec2(100, 50)) / Vec2(100, 50);
        EXPECT_NEAR(glm::length(q), 1, 1e-3f);
    }
}

TEST(ShapesTest, RoundedCornersKeepTheStraightSidesBetweenThem) {
    const Rect r{{0, 0}, {300, 100}};
    const std::vector<Vec2> outline = ShapeOutline(ImageShape::Rectangle, r, 20);
    // The bottom side runs straight from x = 20 to x = 280.
    const bool hasBottomStart = std::any_of(
        outline.begin(), outline.end(), [](const Vec2& p) { return glm::length(p - Vec2(20, 0)) < 1e-3f; });
    // The right corner's arc ends at 300 - 20 = 280.
    const bool hasBottomEnd = std::any_of(
        outline.begin(), outline.end(), [](const Vec2& p) { return glm::length(p - Vec2(280, 0)) < 1e-3f; });
    EXPECT_TRUE(hasBottomStart && hasBottomEnd);
    EXPECT_TRUE(engine::ui::IsConvexShape(ImageShape::Rectangle));
    EXPECT_FALSE(engine::ui::IsConvexShape(ImageShape::Star));
}

}  // namespace
