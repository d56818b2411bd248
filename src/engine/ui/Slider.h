#pragma once
// A value between a minimum and a maximum, shown by stretching a fill rectangle across its parent.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Behaviour {
    TITAN_CLASS(Slider)
public:
    void Fields(FieldVisitor& f) override {
        f.Field("minValue", minValue_);
        f.Field("maxValue", maxValue_);
        f.Field("value", value_);
        f.Field("direction", direction_);
        f.Field("fillRect", fillRect_);
    }

    float Value() const { return value_; }
    // Clamped to [min, max]; raises OnValueChanged when the value changes.
    void SetValue(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    // The value as a fraction of the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * v); }
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d) {
        direction_ = d;
        UpdateFill();
    }
    void SetFillRect(RectTransform* fill) {
        fillRect_.Reset(fill);
        UpdateFill();
    }

    Event<float> OnValueChanged;

protected:
    void OnEnable() override { UpdateFill(); }

private:
    void UpdateFill();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect_;
};

}  // namespace engine::ui

template <>
struct engine::EnumInfo<engine::ui::SliderDirection> {
    static constexpr std::string_view kName = "SliderDirection";
    static constexpr EnumEntry kEntries[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};
