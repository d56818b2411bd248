/*
 * Composes the ads' pictures from a few primitives: Element makes a placed rectangle, Box fills
 * it, and discs, rounded boxes, sparkles and button faces are built from boxes. Later siblings are
 * drawn over earlier ones, so the order of calls is the order of layers.
 */
#include "services/mopub/AdArt.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace services::mopub::art {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The engine's UI builder makes the elements (each on its parent's layer); these add the ads' defaults.
SceneObject* Element(SceneObject* parent, const std::string& name, Vec2 size, Vec2 position, Vec2 anchor,
                     Vec2 pivot) {
    return engine::ui::MakeRect(name, parent, size, position, anchor, pivot);
}

SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    return engine::ui::MakeFullRect(name, parent);
}

SceneObject* Box(SceneObject* parent, Vec2 size, Vec2 position, const Color& color, float degrees) {
    SceneObject* object = Element(parent, "Box", size, position);
    object->GetComponent<engine::ui::RectTransform>()->SetRotation(degrees);
    engine::ui::AddFill(object, color);
    return object;
}

void Disc(SceneObject* parent, Vec2 position, float radius, const Color& color) {
    // A square whose corner radius is half its side is a circle: radius 50 gives a 100 by 100 box
    // with corners of 50.
    RoundedBox(parent, Vec2(2 * radius), position, radius, color);
}

void RoundedBox(SceneObject* parent, Vec2 size, Vec2 position, float radius, const Color& color) {
    SceneObject* box = Box(parent, size, position, color);
    box->GetComponent<engine::ui::Image>()->SetCornerRadius(radius);
}

void Sparkle(SceneObject* parent, Vec2 position, float size, const Color& color) {
    // Two diagonal bars, then two thinner and longer ones for the main points: size 60 gives
    // diagonals of 10.8 by 60 and upright and level bars of 7.2 by 84.
    Box(parent, {size * 0.18f, size}, position, color, 45);
    Box(parent, {size * 0.18f, size}, position, color, -45);
    Box(parent, {size * 0.12f, size * 1.4f}, position, color);
    Box(parent, {size * 1.4f, size * 0.12f}, position, color);
}

engine::ui::Text* Label(SceneObject* parent, const std::string& text, float fontSize, Vec2 size,
                        Vec2 position, const Color& color, engine::ui::TextAnchor alignment) {
    return engine::ui::AddLabel(Element(parent, "Label", size, position), text, fontSize, color, alignment);
}

void ButtonFace(SceneObject* parent, Vec2 size, const Color& color, const std::string& label,
                float fontSize) {
    const float radius = size.y * 0.2f;
    // A height of 120 gives an edge of 9.6; below a height of 50 the minimum of 4 applies. Both
    // faces are shorter by the edge and moved half of it down and up, so together they fill the
    // height exactly and a dark strip as thick as the edge shows below.
    const float edge = std::max(4.0f, size.y * 0.08f);
    RoundedBox(parent, {size.x, size.y - edge}, {0, -edge * 0.5f}, radius, Darker(color, 0.7f));
    RoundedBox(parent, {size.x, size.y - edge}, {0, edge * 0.5f}, radius, color);
    // Raised with the upper face, so the text is centred on it and not on the whole button.
    Label(parent, label, fontSize, size, {0, edge * 0.5f}, Color{1, 1, 1, 1});
}

// Alpha is kept, so a darkened colour stays as opaque as its source.
Color Darker(const Color& color, float factor) {
    return Color{color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace services::mopub::art
