#pragma once
// Keyframed curves: values with in and out tangents, Hermite interpolation between keys, clamped to the
// first and last value outside the keys. A curve built from bare points interpolates linearly.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    // Tangents set to the slopes of the straight segments, so the curve is piecewise linear.
    static Curve Linear(const std::vector<std::pair<float, float>>& points);
    // The line from (t0, v0) to (t1, v1).
    static Curve Line(float t0, float v0, float t1, float v1) { return Linear({{t0, v0}, {t1, v1}}); }
    static Curve Constant(float value) { return Linear({{0, value}}); }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
