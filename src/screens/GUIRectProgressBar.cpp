#include "screens/GUIRectProgressBar.h"

#include <algorithm>
#include <cmath>

namespace game {

void GUIRectProgressBar::FillAmount(float factor) {
    engine::ui::RectTransform* rect = _rectTransform.Get();
    if (!rect)
        return;
    // A full health of 0 gives NaN: an empty bar.
    const float clamped = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
    const float size = _minRectSize + (_maxRectSize - _minRectSize) * clamped;
    engine::Vec2 delta = rect->SizeDelta();
    (_isVertical ? delta.y : delta.x) = size;
    rect->SetSizeDelta(delta);
}

}  // namespace game
