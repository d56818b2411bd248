#pragma once
// A layout helper for authoring: spreads the active children evenly, by arc length, along a curve drawn
// over the element's rectangle (x across its width from the left edge, y up from its bottom edge by the
// curve's value times its height). It arranges nothing while the game runs; Arrange() is for tools.

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace Zemra::Core::UI {

class UICurveLayoutGroup : public engine::Behaviour {
    TITAN_CLASS(UICurveLayoutGroup)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_animationCurve", m_animationCurve);
        f.Field("m_curveStepsCount", m_curveStepsCount);
    }
    // Places the active children (their anchored positions, from the rectangle's centre) for a rectangle
    // of `size`. One child goes to the middle of the curve.
    void Arrange(const engine::Vec2& size);

    engine::Curve& AnimationCurve() { return m_animationCurve; }
    void SetStepsCount(int steps) { m_curveStepsCount = steps; }

private:
    engine::Curve m_animationCurve;
    int m_curveStepsCount = 50;
};

}  // namespace Zemra::Core::UI
