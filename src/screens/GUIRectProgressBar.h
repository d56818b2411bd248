#pragma once
// A bar drawn by resizing one rectangle between a size at 0 and a size at 1, along its width or height.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

class GUIRectProgressBar : public engine::Behaviour {
    TITAN_CLASS(GUIRectProgressBar)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("_minRectSize", _minRectSize);
        f.Field("_maxRectSize", _maxRectSize);
        f.Field("_rectTransform", _rectTransform);
        f.Field("_isVertical", _isVertical);
    }

    // `factor` is clamped to 0..1 first.
    void FillAmount(float factor);

    void Configure(engine::ui::RectTransform* rect, float minSize, float maxSize, bool vertical) {
        _rectTransform.Reset(rect);
        _minRectSize = minSize;
        _maxRectSize = maxSize;
        _isVertical = vertical;
    }

private:
    float _minRectSize = 0;
    float _maxRectSize = 100;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    bool _isVertical = false;
};

}  // namespace game
