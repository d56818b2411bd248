#pragma once
// Graphics: what the UI draws and hit-tests. A graphic fills its element's rectangle; a raycast target
// catches taps there whatever its colour or alpha (a fully transparent target still blocks what lies
// beneath), one that is not a target lets every tap through.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine::ui {

class Graphic : public Behaviour {
    TITAN_INTERFACE(Graphic)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(FieldVisitor& f) override {
        f.Field("color", color_);
        f.Field("raycastTarget", raycastTarget_);
    }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Alpha() const { return color_.a; }
    // Keeps red, green and blue.
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

// What an image fills its rectangle with. Ellipse, Triangle (apex at the top middle) and Star (five
// points) fit the rectangle; EdgeFade is a frame of `outlineWidth` that fades from the colour at the
// rectangle's edge to clear inside it (a vignette).
enum class ImageShape { Rectangle = 0, Ellipse = 1, Triangle = 2, Star = 3, EdgeFade = 4 };

// A filled rectangle, optionally showing a texture by name (the renderer resolves the name), or one of
// the shapes above. `cornerRadius` rounds a rectangle's corners: a radius of half its shorter side or
// more makes a pill, and on a square a disc (which stays round when turned). An `outlineWidth` above 0
// draws only the shape's outline of that width (both in canvas units). Hit-testing always uses the
// rectangle.
class Image : public Graphic {
    TITAN_CLASS(Image)
public:
    void Fields(FieldVisitor& f) override {
        Graphic::Fields(f);
        f.Field("sprite", sprite_);
        f.Field("shape", shape_);
        f.Field("cornerRadius", cornerRadius_);
        f.Field("outlineWidth", outlineWidth_);
    }
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    ImageShape Shape() const { return shape_; }
    void SetShape(ImageShape shape) { shape_ = shape; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; }

private:
    std::string sprite_;
    ImageShape shape_ = ImageShape::Rectangle;
    float cornerRadius_ = 0;
    float outlineWidth_ = 0;
};

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A line (or lines, split at '\n', and at spaces with wrapWords) of text in DejaVu Sans Bold; `fontSize`
// is in canvas units. So that it
// reads over a busy picture, an `outlineWidth` above 0 rings every glyph in `outlineColor`, and a shadow
// colour with some alpha draws the text once more beneath it, moved by `shadowOffset` (canvas units,
// y up). With `shrinkToFit` a line wider than the rectangle is drawn smaller to fit it.
class Text : public Graphic {
    TITAN_CLASS(Text)
public:
    void Fields(FieldVisitor& f) override {
        Graphic::Fields(f);
        f.Field("text", text_);
        f.Field("fontSize", fontSize_);
        f.Field("alignment", alignment_);
        f.Field("shadowColor", shadowColor_);
        f.Field("shadowOffset", shadowOffset_);
        f.Field("outlineColor", outlineColor_);
        f.Field("outlineWidth", outlineWidth_);
        f.Field("shrinkToFit", shrinkToFit_);
        f.Field("wrapWords", wrapWords_);
    }
    // Breaks lines at spaces to fit the element's width (besides the '\n' breaks).
    bool WrapWords() const { return wrapWords_; }
    void SetWrapWords(bool wrap) { wrapWords_ = wrap; }
    const Color& ShadowColor() const { return shadowColor_; }
    void SetShadowColor(const Color& c) { shadowColor_ = c; }
    const Vec2& ShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(const Vec2& offset) { shadowOffset_ = offset; }
    const Color& OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(const Color& c) { outlineColor_ = c; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; }
    bool ShrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool on) { shrinkToFit_ = on; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

private:
    std::string text_;
    float fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    Color shadowColor_{0, 0, 0, 0};
    Vec2 shadowOffset_{0, -3};
    Color outlineColor_{0, 0, 0, 0.8f};
    float outlineWidth_ = 0;
    bool shrinkToFit_ = false;
    bool wrapWords_ = false;
};

}  // namespace engine::ui

template <>
struct engine::EnumInfo<engine::ui::ImageShape> {
    static constexpr std::string_view kName = "ImageShape";
    static constexpr EnumEntry kEntries[] = {
        {"Rectangle", 0}, {"Ellipse", 1}, {"Triangle", 2}, {"Star", 3}, {"EdgeFade", 4}};
};

template <>
struct engine::EnumInfo<engine::ui::TextAnchor> {
    static constexpr std::string_view kName = "TextAnchor";
    static constexpr EnumEntry kEntries[] = {
        {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
        {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8},
    };
};
