#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle: anchors (fractions of the parent,
// min and max corner), a pivot (fraction of its own size), the size beyond the anchors' span, the pivot's
// offset from its anchor point, and a scale and rotation about the pivot. Everything is in canvas units
// (reference pixels); the canvas scaler maps them to screen pixels.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class RectTransform : public Component {
    TITAN_CLASS(RectTransform)
public:
    void Fields(FieldVisitor& f) override {
        f.Field("anchorMin", anchorMin_);
        f.Field("anchorMax", anchorMax_);
        f.Field("pivot", pivot_);
        f.Field("sizeDelta", sizeDelta_);
        f.Field("anchoredPosition", anchoredPosition_);
        f.Field("localScale", localScale_);
        f.Field("rotation", rotation_);
    }

    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    const Vec2& Pivot() const { return pivot_; }
    const Vec2& SizeDelta() const { return sizeDelta_; }
    const Vec2& AnchoredPosition() const { return anchoredPosition_; }
    const Vec3& LocalScale() const { return localScale_; }
    float Rotation() const { return rotation_; }  // degrees, counter-clockwise

    void SetAnchorMin(const Vec2& v) { anchorMin_ = v; }
    void SetAnchorMax(const Vec2& v) { anchorMax_ = v; }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(const Vec2& v) { pivot_ = v; }
    void SetSizeDelta(const Vec2& v) { sizeDelta_ = v; }
    void SetAnchoredPosition(const Vec2& v) { anchoredPosition_ = v; }
    void SetLocalScale(const Vec3& v) { localScale_ = v; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    // Stretches over the whole parent with no margin.
    void Stretch() {
        anchorMin_ = Vec2(0);
        anchorMax_ = Vec2(1);
        sizeDelta_ = Vec2(0);
        anchoredPosition_ = Vec2(0);
    }

    // Placement inside a parent rectangle given in the parent's own space: this element's rectangle in
    // its own space (pivot at the origin) and the map from its space to the parent's.
    struct Placement {
        Rect local;
        Affine2 toParent;
    };
    Placement PlaceIn(const Rect& parent) const;

    // This element's corners in screen pixels for the current screen (bottom-left, top-left, top-right,
    // bottom-right), or nothing when it is not under a canvas.
    std::optional<Quad> ScreenCorners() const;
    // Axis-aligned screen rectangle around those corners.
    std::optional<Rect> ScreenRect() const;

private:
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{0};
    Vec3 localScale_{1};
    float rotation_ = 0;
};

}  // namespace engine::ui
