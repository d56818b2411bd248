#pragma once
// A canvas is the root of one UI layer, drawn over the 3D view and covering the screen. Canvases are
// drawn in ascending sorting order (ties in scene and hierarchy order), so the highest is on top and is
// hit-tested first. A canvas below another canvas is part of its parent's layer and only groups.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine::ui {

class Canvas : public Behaviour {
    TITAN_CLASS(Canvas)
public:
    void Fields(FieldVisitor& f) override { f.Field("sortingOrder", sortingOrder_); }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // True when no canvas above this one in the hierarchy: this canvas is a layer of its own.
    bool IsRootCanvas() const;
    // Screen pixels per canvas unit, from the scaler on the same object (1 without one).
    float ScaleFactor(const Vec2& screenSize) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// How canvas units map to pixels: a constant factor, or a reference resolution fitted to the screen by
// its width (match 0), its height (match 1) or a blend in between (on a logarithmic scale, so that a
// screen twice as wide and half as tall gives factor 1 at match 0.5).
class CanvasScaler : public Behaviour {
    TITAN_CLASS(CanvasScaler)
public:
    void Fields(FieldVisitor& f) override {
        f.Field("uiScaleMode", scaleMode_);
        f.Field("scaleFactor", scaleFactor_);
        f.Field("referenceResolution", referenceResolution_);
        f.Field("matchWidthOrHeight", matchWidthOrHeight_);
    }

    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    float ConstantScaleFactor() const { return scaleFactor_; }
    void SetConstantScaleFactor(float f) { scaleFactor_ = f; }
    const Vec2& ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& r) { referenceResolution_ = r; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

    float ScaleFactorFor(const Vec2& screenSize) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1;
    Vec2 referenceResolution_{720, 1280};
    float matchWidthOrHeight_ = 0;
};

}  // namespace engine::ui

template <>
struct engine::EnumInfo<engine::ui::ScaleMode> {
    static constexpr std::string_view kName = "ScaleMode";
    static constexpr EnumEntry kEntries[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};
