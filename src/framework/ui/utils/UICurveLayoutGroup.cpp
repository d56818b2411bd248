/*
 * Spaces children along a curve in two passes. The first samples the curve and records the running
 * arc length at each sample; the second gives each child a target length, finds the segment that
 * contains it and interpolates the curve parameter there. The position is then evaluated on the
 * curve itself, not on the straight line between samples.
 */
#include "framework/ui/utils/UICurveLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Zemra::Core::UI {

void UICurveLayoutGroup::Arrange(const engine::Vec2& size) {
    std::vector<engine::ui::RectTransform*> children;
    for (const auto& child : Object()->Children())
        if (child->ActiveSelf())
            if (auto* rect = child->GetComponent<engine::ui::RectTransform>())
                children.push_back(rect);
    if (children.empty())
        return;
    // At least two samples are needed, because the search below starts at segment 1 and reads the
    // entry before it.
    const int n = std::max(2, m_curveStepsCount);
    // Maps 0..1 to coordinates around the centre: for a size of 200 by 100, t = 0.25 with a curve
    // value of 0.5 gives (-50, 0).
    auto point = [&](float t) {
        return engine::Vec2(t * size.x - size.x * 0.5f,
                            m_animationCurve.Evaluate(t) * size.y - size.y * 0.5f);
    };
    // Samples at 0, 1/n, ..., (n - 1)/n and the arc length up to each.
    std::vector<float> params, lengths;
    float total = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        if (i > 0)
            total += glm::length(point(t) - point(params.back()));
        params.push_back(t);
        lengths.push_back(total);
    }
    const size_t k = children.size();
    for (size_t i = 0; i < k; ++i) {
        // The first child gets length 0 and the last the full total. A single child is handled
        // apart, as k - 1 would divide by zero.
        const float target = k > 1 ? total * static_cast<float>(i) / static_cast<float>(k - 1) : total * 0.5f;
        // The segment where the running length reaches the target, and the place inside it.
        size_t segment = 1;
        // The small tolerance stops rounding from pushing a target that lies on a sample into the
        // next segment.
        while (segment + 1 < lengths.size() && lengths[segment] + 1e-4f < target)
            ++segment;
        const float span = lengths[segment] - lengths[segment - 1];
        // A zero-length segment, as with an empty rectangle, would divide by zero, so its start is
        // used.
        const float into = span > 0 ? std::clamp((target - lengths[segment - 1]) / span, 0.0f, 1.0f) : 0.0f;
        // On a flat curve 100 wide with 4 steps, the lengths are 0, 25, 50, 75. The middle of
        // three children has target 37.5, falls halfway into segment 2, and gets t = 0.375 and x =
        // -12.5.
        const float t = params[segment - 1] + (params[segment] - params[segment - 1]) * into;
        children[i]->SetAnchoredPosition(point(t));
    }
}

}  // namespace Zemra::Core::UI
