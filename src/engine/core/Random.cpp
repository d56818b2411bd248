/*
 * Draws numbers, points and rotations from one 64-bit state that NextU32 advances. The same seed
 * followed by the same calls repeats the same results, so an added or removed draw shifts those
 * after it. The point functions retry until a sample fits and so use a varying number of draws.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = seed;
    // One output is thrown away because it comes straight from the seed: a small seed such as 42
    // has no high bits, and that output would be 0.
    NextU32();
}

// PCG-XSH-RR 64/32: small state, good statistics, identical everywhere.
uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift of 32, undefined for 32 bits, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits, divided by 2^24 - 1 so that 1 itself can be drawn.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

// Excludes max, unlike the float version, which can return it. An empty range returns min without
// drawing.
int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first, since max - min can exceed the range of int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

int Random::RangeExcluding(int min, int max, std::span<const int> exclude) {
    std::vector<int> left;
    for (int v : exclude) {
        if (v >= min && v < max)
            left.push_back(v);
    }
    std::sort(left.begin(), left.end());
    // Duplicates would make the count too small and the walk below skip too far.
    left.erase(std::unique(left.begin(), left.end()), left.end());
    const int64_t count = static_cast<int64_t>(max) - min - static_cast<int64_t>(left.size());
    if (count <= 0) {
        log::Error("Random: no value left to draw in the range");
        return min;
    }
    // The k-th allowed value: walk the sorted exclusions below it.
    int64_t value = min + static_cast<int64_t>(NextU32() % static_cast<uint64_t>(count));
    // This needs ascending order. For 0 to 5 without 1 and 3, the draws 0, 1 and 2 become 0, 2 and
    // 4.
    for (int ex : left) {
        if (ex <= value)
            ++value;
    }
    return static_cast<int>(value);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the cube's corners keeps the points evenly spread; about 52% of samples pass.
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are redrawn, as dividing by a length near zero gives a poor
        // direction.
        if (len > 1e-3f)
            return p / len;
    }
}

// Even angles do not give evenly spread rotations; RotationUniform does.
Quat Random::RotationEuler() {
    return math::FromEuler({Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)});
}

Quat Random::RotationUniform() {
    // Shoemake's method.
    const float u1 = Value(), u2 = Value() * 2 * math::kPi, u3 = Value() * 2 * math::kPi;
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
