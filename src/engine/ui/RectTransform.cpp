/*
 * Resolves anchors, pivot, size and offset into a rectangle plus a map to the parent's space, and
 * maps the finished layout to screen pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform::Placement RectTransform::PlaceIn(const Rect& parent) const {
    const Vec2 anchorLow = parent.min + anchorMin_ * parent.size;
    const Vec2 anchorHigh = parent.min + anchorMax_ * parent.size;
    // Equal anchors span nothing, so sizeDelta is the whole size; anchors 0 and 1 in a 400-wide
    // parent with sizeDelta -20 give 380.
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta_;
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
    Placement p;
    p.local = Rect{-pivot_ * size, size};
    // Scale and rotation come before the move, while the pivot is still at the origin, so they
    // turn about it.
    p.toParent = Affine2::Translate(pivotPoint) * Affine2::Rotate(rotation_) *
                 Affine2::Scale({localScale_.x, localScale_.y});
    return p;
}

std::optional<Quad> RectTransform::ScreenCorners() const {
    const SceneObject* o = Object();
    if (!o)
        return std::nullopt;
    const ScreenState& screen = o->GetEngine().GetScreen();
    auto layout = LayoutOf(*o, Vec2(screen.width, screen.height));
    if (!layout)
        return std::nullopt;
    return MapRect(layout->toScreen, layout->local);
}

std::optional<Rect> RectTransform::ScreenRect() const {
    auto corners = ScreenCorners();
    if (!corners)
        return std::nullopt;
    return Bounds(*corners);
}

}  // namespace engine::ui
