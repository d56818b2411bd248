/*
 * Computes the polygon that stands for an image's shape, from nothing but a rectangle and a corner
 * radius. ShapeOutline returns the curved and pointed shapes straight from its switch, while the
 * rectangular ones go on to the shared corner code below it. The points run counter-clockwise,
 * which the painter's convex fill relies on.
 */
#include "engine/ui/UiShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr int kCornerSegments = 8;
// A multiple of eight: starting at -135 degrees in steps of 7.5, points 6, 18, 30 and 42 land
// exactly on the middles of the four sides.
constexpr int kEllipseSegments = 48;

// A quarter arc around `centre` from `startDegrees`, counter-clockwise, its last point left out (the next
// straight side starts there).
void AddArc(std::vector<Vec2>& out, const Vec2& centre, float radius, float startDegrees) {
    for (int i = 0; i <= kCornerSegments; ++i) {
        const float a = (startDegrees + 90.0f * static_cast<float>(i) / kCornerSegments) * math::kDeg2Rad;
        out.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
}

}  // namespace

std::vector<Vec2> ShapeOutline(ImageShape shape, const Rect& rect, float cornerRadius) {
    const Vec2 lo = rect.min, hi = rect.Max(), centre = rect.Center(), half = rect.size * 0.5f;
    std::vector<Vec2> out;
    switch (shape) {
        case ImageShape::Ellipse:
            out.reserve(kEllipseSegments);
            for (int i = 0; i < kEllipseSegments; ++i) {
                // From the bottom, so the list starts near the bottom-left like the other shapes.
                const float a = -math::kPi * 0.5f - math::kPi * 0.25f +
                                2.0f * math::kPi * static_cast<float>(i) / kEllipseSegments;
                out.push_back(centre + Vec2(half.x * std::cos(a), half.y * std::sin(a)));
            }
            return out;
        case ImageShape::Triangle:
            return {lo, {hi.x, lo.y}, {centre.x, hi.y}};
        case ImageShape::Star: {
            out.reserve(10);
            // Counter-clockwise from the top point.
            for (int i = 0; i < 10; ++i) {
                // Steps of 36 degrees alternate outer and inner points. In a 100 by 100 rectangle
                // at the origin the first is (50, 100) and the second about (36.8, 68.2).
                const float a = math::kPi * 0.5f + math::kPi * static_cast<float>(i) / 5.0f;
                const float r = i % 2 == 0 ? 1.0f : kStarInnerRatio;
                out.push_back(centre + Vec2(half.x * r * std::cos(a), half.y * r * std::sin(a)));
            }
            return out;
        }
        case ImageShape::Rectangle:
        case ImageShape::EdgeFade:
            break;
    }
    // A 100 by 40 rectangle asking for 30 gets 20, which makes its short ends half circles.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    if (shape == ImageShape::EdgeFade || radius <= 0)
        return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    out.reserve(4 * (kCornerSegments + 1));
    // The start angles keep the walk counter-clockwise: 180 begins on the left side and sweeps
    // down to the bottom, where the next corner's arc takes over at 270.
    AddArc(out, {lo.x + radius, lo.y + radius}, radius, 180);
    AddArc(out, {hi.x - radius, lo.y + radius}, radius, 270);
    AddArc(out, {hi.x - radius, hi.y - radius}, radius, 0);
    AddArc(out, {lo.x + radius, hi.y - radius}, radius, 90);
    return out;
}

// Decides between the convex fill and the fan about the centre in the painter, so a new concave
// shape must be excluded here too.
bool IsConvexShape(ImageShape shape) {
    return shape != ImageShape::Star;
}

}  // namespace engine::ui
