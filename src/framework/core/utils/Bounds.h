#pragma once
// An axis-aligned box in world space: centre and size (non-negative per axis).

#include "engine/core/Math.h"

namespace Zemra::Core {

struct Bounds {
    engine::Vec3 center{0};
    engine::Vec3 size{0};

    static Bounds FromMinMax(const engine::Vec3& min, const engine::Vec3& max) {
        return Bounds{(min + max) * 0.5f, max - min};
    }
    engine::Vec3 Min() const { return center - size * 0.5f; }
    engine::Vec3 Max() const { return center + size * 0.5f; }
    bool IsEmpty() const { return size.x == 0 && size.y == 0 && size.z == 0; }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
};

}  // namespace Zemra::Core
