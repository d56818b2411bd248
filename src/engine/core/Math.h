#pragma once
// The maths vocabulary of the engine and the game. Coordinates follow the convention the game's numbers
// were tuned in: +Z is forward, +Y up, +X right; Euler angles are degrees, applied Z, then X, then Y.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

// Rotation from Euler degrees (Z first, then X, then Y, about the fixed axes).
Quat FromEuler(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward gives
// the identity; an up parallel to forward falls back to another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Smallest rotation turning direction `from` into direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Normalised linear interpolation of rotations along the shorter arc, t clamped to [0, 1].
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);
// Moves `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Unit vector, or zero for a vector too short to have a direction.
Vec3 SafeNormalize(const Vec3& v);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
bool Approximately(float a, float b);
// a + b held to the range of int: a counter at its end stays there instead of wrapping (signed overflow
// is undefined behaviour in C++).
int AddSaturating(int a, int b);
// A float turned into an int, held to the range of int; NaN gives 0 (a plain cast of either is undefined).
int ToIntSaturating(double v);

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;  // the plane holds the points p with dot(normal, p) + distance == 0
    static Plane FromNormalAndPoint(const Vec3& normal, const Vec3& point);
};

// Distance along the ray to the plane, or nothing when the ray is parallel or points away.
std::optional<float> Raycast(const Plane& plane, const Ray& ray);

}  // namespace math
}  // namespace engine
