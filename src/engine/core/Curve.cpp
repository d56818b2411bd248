/*
 * Sorts keys by time when a curve is built, then evaluates by finding the two keys around a time
 * and blending their values and tangents with the cubic Hermite weights. An empty curve evaluates
 * to 0.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points)
        keys.push_back({t, v, 0, 0});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Points (0, 0) and (2, 4) give both facing tangents slope 2. Two points at the same time get
    // slope 0, which makes a step.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    Curve c;
    c.keys_ = std::move(keys);
    return c;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // Finds the first key strictly after the time, so among keys sharing a time the last one
    // starts the segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0)
        return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, hence the factor dt. For that line at time 1, s is 0.5 and
    // the sum is 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
