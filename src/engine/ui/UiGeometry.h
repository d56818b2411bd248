#pragma once
// Flat geometry of the UI: rectangles in a node's own space and the 2D affine map from that space to
// screen pixels (origin bottom-left, y up).

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine::ui {

struct Rect {
    Vec2 min{0};
    Vec2 size{0};
    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = m * x + t, with m a 2x2 matrix (columns are the images of the axes).
struct Affine2 {
    glm::mat2 m{1.0f};
    Vec2 t{0};

    Vec2 Apply(const Vec2& p) const { return m * p + t; }
    Affine2 operator*(const Affine2& inner) const { return {m * inner.m, m * inner.t + t}; }
    float Determinant() const { return glm::determinant(m); }
    // Nothing for a map that flattens the plane (a zero scale).
    std::optional<Affine2> Inverse() const {
        const float det = Determinant();
        if (std::abs(det) < 1e-12f)
            return std::nullopt;
        const glm::mat2 inv = glm::inverse(m);
        return Affine2{inv, -(inv * t)};
    }
    static Affine2 Translate(const Vec2& d) { return {glm::mat2(1.0f), d}; }
    static Affine2 Scale(const Vec2& s) { return {glm::mat2(s.x, 0, 0, s.y), Vec2(0)}; }
    // Counter-clockwise by `degrees` (y up).
    static Affine2 Rotate(float degrees) {
        const float r = degrees * math::kDeg2Rad;
        const float c = std::cos(r), s = std::sin(r);
        return {glm::mat2(c, s, -s, c), Vec2(0)};
    }
};

// The corners of a rectangle mapped to the screen: bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

inline Quad MapRect(const Affine2& toScreen, const Rect& r) {
    return {toScreen.Apply(r.min), toScreen.Apply({r.min.x, r.Max().y}), toScreen.Apply(r.Max()),
            toScreen.Apply({r.Max().x, r.min.y})};
}

// Axis-aligned bounds of a quad.
inline Rect Bounds(const Quad& q) {
    Vec2 lo = q[0], hi = q[0];
    for (const Vec2& p : q) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

}  // namespace engine::ui
