/*
 * Checks rotations, vector normalisation and ray casts on a plane, with emphasis on degenerate
 * input: zero vectors, parallel and opposite directions. Rotations are mostly judged by the
 * direction they turn a vector to, because a quaternion and its negative stand for the same
 * rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, LookRotationPointsForwardAndFallsBackSafely) {
    const Quat q = math::LookRotation({1, 0, 1});
    ExpectNear(q * math::kForward, glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(q * math::kUp, {0, 1, 0});

    // A zero direction has no orientation and gives the identity.
    const Quat zero = math::LookRotation({0, 0, 0});
    EXPECT_FLOAT_EQ(zero.w, 1);
    // Looking along the up axis makes the cross product of up and forward zero, so another axis
    // must step in or the result is NaN.
    const Quat straightUp = math::LookRotation({0, 1, 0});
    ExpectNear(straightUp * math::kForward, {0, 1, 0});
    EXPECT_FALSE(std::isnan(straightUp.w));
    const Quat tiltedUp = math::LookRotation({0, 0, 1}, {0, 0, 0});
    ExpectNear(tiltedUp * math::kForward, {0, 0, 1});
}

TEST(MathTest, FromToRotationTurnsOneDirectionIntoTheOther) {
    // The second pair points in opposite directions, where the cross product gives no rotation
    // axis; the third is not of unit length.
    const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (const auto& p : pairs) {
        ExpectNear(math::FromToRotation(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1]));
    }
}

TEST(MathTest, NlerpTakesTheShortArcAndStaysNormalised) {
    const Quat a = math::FromEuler({0, 10, 0});
    // The dot product of the two is negative, so one must be negated before blending. The halfway
    // point is then 20 degrees.
    const Quat b = -math::FromEuler({0, 30, 0});  // same rotation, opposite sign
    const Quat mid = math::Nlerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1, 1e-6);
    EXPECT_NEAR(math::ToEuler(mid).y, 20, 0.1);
    EXPECT_NEAR(math::Angle(math::Nlerp(a, b, 2.0f), b), 0, 1e-2) << "t is clamped";
}

TEST(MathTest, SafeNormalizeAndRayPlane) {
    ExpectNear(math::SafeNormalize({0, 0, 0}), {0, 0, 0});
    ExpectNear(math::SafeNormalize({0, 3, 4}), {0, 0.6f, 0.8f});

    const auto ground = math::Plane::FromNormalAndPoint({0, 1, 0}, {0, 2, 0});
    // The ray falls 8 units from height 10 to the plane at 2 and moves equally far along z, hence
    // the hit at (0, 2, 8).
    auto hit = math::Raycast(ground, {{0, 10, 0}, glm::normalize(Vec3(0, -1, 1))});
    ASSERT_TRUE(hit);
    ExpectNear(math::Ray{{0, 10, 0}, glm::normalize(Vec3(0, -1, 1))}.GetPoint(*hit), {0, 2, 8});
    EXPECT_FALSE(math::Raycast(ground, {{0, 10, 0}, {1, 0, 0}})) << "parallel";
    EXPECT_FALSE(math::Raycast(ground, {{0, 10, 0}, {0, 1, 0}})) << "pointing away";
}

}  // namespace
