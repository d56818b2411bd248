/*
 * Implements the rotation, vector and scalar helpers, with most degenerate input caught by a
 * threshold and given a fixed result instead of a division by zero. FromEuler and ToEuler share
 * one axis order and must change together. The interpolations clamp t through Clamp01, and
 * RotateTowards is built from Angle and Slerp.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = degrees * kDeg2Rad;
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, which would leave the
    // range, so values this close to the end become 0.
    if (d >= 360.0f - 1e-4f)
        d = 0;
    return d;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz. Column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The clamp above matters because rounding can push the element slightly past 1, where asin
    // gives NaN.
    float x = std::asin(sinX);
    float y, z;
    // cos(x) is a common factor in both atan2 pairs and cancels, but near a pitch of 90 or -90 it
    // vanishes. Only yaw minus roll (plus, at -90) is then recoverable: pitch 90, yaw 30, roll 10
    // reads back as about (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: roll folds into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < kEpsilon)
        return Identity();
    const Vec3 f = forward / len;
    Vec3 u = SafeNormalize(up);
    if (glm::length(u) < kEpsilon || std::abs(glm::dot(f, u)) > 0.9999f) {
        // World up serves unless forward itself is vertical; then looking straight up takes -Z as
        // up, and looking straight down takes +Z.
        u = std::abs(f.y) < 0.9999f ? kUp : Vec3(0, 0, -f.y);
        if (std::abs(glm::dot(f, u)) > 0.9999f)
            u = kRight;
    }
    // The operand order matters: up cross forward gives right, as Y cross Z gives X. Swapped, the
    // matrix would be a mirror image, not a rotation.
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 trueUp = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = trueUp;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
    if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon)
        return Identity();
    const float d = glm::dot(a, b);
    if (d > 0.999999f)
        return Identity();
    // Opposite directions have no unique axis and their cross product vanishes, so this makes a
    // half turn about a perpendicular. The second cross product covers `a` lying along X.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < kEpsilon)
            axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    // (1 + cos, sin * axis) points the same way as the half-angle quaternion, so normalising it
    // avoids trigonometry. Perpendicular inputs give (1, axis) / sqrt(2), a 90 degree turn.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign picks the shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    Quat q(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    const float len = glm::length(q);
    return len < kEpsilon ? b : q / len;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. Angles
    // below about 0.16 degrees come out as exactly 0.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 SafeNormalize(const Vec3& v) {
    const float len = glm::length(v);
    return len < kEpsilon ? Vec3(0) : v / len;
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxDistance || len < kEpsilon)
        return to;
    return from + d / len * maxDistance;
}

float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta)
        return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    // Also works for a descending range: a = 10, b = 0, v = 2.5 gives 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
int AddSaturating(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int ToIntSaturating(double v) {
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool Approximately(float a, float b) {
    // The tolerance is 8e-6 up to magnitude 8 and grows in proportion beyond it, to 1e-4 at 100.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

Plane Plane::FromNormalAndPoint(const Vec3& normal, const Vec3& point) {
    const Vec3 n = SafeNormalize(normal);
    return {n, -glm::dot(n, point)};
}

std::optional<float> Raycast(const Plane& plane, const Ray& ray) {
    const float denom = glm::dot(ray.direction, plane.normal);
    if (std::abs(denom) < kEpsilon)
        return std::nullopt;
    // Measured in lengths of ray.direction, so it is a distance only for a unit direction. From
    // height 5 straight down to the plane y = 0: -(5 + 0) / -1 = 5.
    const float t = -(glm::dot(ray.origin, plane.normal) + plane.distance) / denom;
    if (t < 0)
        return std::nullopt;
    return t;
}

}  // namespace engine::math
