/*
 * Holds a value within its range and mirrors it in the fill rectangle's anchors, which are updated
 * before listeners hear of a change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine::ui {

void Slider::SetValue(float value) {
    // The range may be given reversed, but std::clamp needs its low bound first.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    const float clamped = std::clamp(value, lo, hi);
    if (clamped == value_) {
        // An unchanged value can still need a new fill: 5 is 0.5 of 0..10 but 0.25 of 0..20 after
        // SetRange.
        UpdateFill();
        return;
    }
    value_ = clamped;
    UpdateFill();
    OnValueChanged.Raise(value_);
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_)
        return 0;
    return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect_.Get();
    if (!fill)
        return;
    const float v = NormalizedValue();
    Vec2 low(0), high(1);
    switch (direction_) {
        case SliderDirection::LeftToRight:
            high.x = v;
            break;
        case SliderDirection::RightToLeft:
            // At 0.25 the fill spans 0.75 to 1.
            low.x = 1 - v;
            break;
        case SliderDirection::BottomToTop:
            high.y = v;
            break;
        case SliderDirection::TopToBottom:
            low.y = 1 - v;
            break;
    }
    fill->SetAnchors(low, high);
}

}  // namespace engine::ui
