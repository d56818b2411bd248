#pragma once
// The game's one random source. Seeded, and the same sequence on every machine: the generator and the
// way draws are made from it are ours, not the standard library's implementation-defined distributions.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t State() const { return state_; }

    uint32_t NextU32();
    // Uniform in [0, 1].
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, max); `min` when the range is empty.
    int Range(int min, int max);
    // Uniform integer in [min, max) leaving out `exclude`. When nothing is left to draw it logs an error
    // and returns `min` rather than loop.
    int RangeExcluding(int min, int max, std::span<const int> exclude);
    // Uniform point inside the ball of radius 1.
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    // A rotation from three Euler angles each uniform in [0, 360].
    Quat RotationEuler();
    // A uniformly distributed rotation.
    Quat RotationUniform();

private:
    uint64_t state_ = 0;
};

}  // namespace engine
