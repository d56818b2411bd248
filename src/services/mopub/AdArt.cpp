#include "services/mopub/AdArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace services::mopub::art {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

SceneObject* Element(SceneObject* parent, const std::string& name, Vec2 size, Vec2 position, Vec2 anchor,
                     Vec2 pivot) {
    SceneObject* object = parent->GetEngine().CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

SceneObject* Stretched(SceneObject* parent, const std::string& name) {
    SceneObject* object = parent->GetEngine().CreateObject(name, parent);
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    return object;
}

SceneObject* Box(SceneObject* parent, Vec2 size, Vec2 position, const Color& color, float degrees) {
    SceneObject* object = Element(parent, "Box", size, position);
    object->GetComponent<engine::ui::RectTransform>()->SetRotation(degrees);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return object;
}

void Disc(SceneObject* parent, Vec2 position, float radius, const Color& color) {
    RoundedBox(parent, Vec2(2 * radius), position, radius, color);
}

void RoundedBox(SceneObject* parent, Vec2 size, Vec2 position, float radius, const Color& color) {
    SceneObject* box = Box(parent, size, position, color);
    box->GetComponent<engine::ui::Image>()->SetCornerRadius(radius);
}

void Sparkle(SceneObject* parent, Vec2 position, float size, const Color& color) {
    Box(parent, {size * 0.18f, size}, position, color, 45);
    Box(parent, {size * 0.18f, size}, position, color, -45);
    Box(parent, {size * 0.12f, size * 1.4f}, position, color);
    Box(parent, {size * 1.4f, size * 0.12f}, position, color);
}

engine::ui::Text* Label(SceneObject* parent, const std::string& text, float fontSize, Vec2 size,
                        Vec2 position, const Color& color, engine::ui::TextAnchor alignment) {
    SceneObject* object = Element(parent, "Label", size, position);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

void ButtonFace(SceneObject* parent, Vec2 size, const Color& color, const std::string& label,
                float fontSize) {
    const float radius = size.y * 0.2f;
    const float edge = std::max(4.0f, size.y * 0.08f);
    RoundedBox(parent, {size.x, size.y - edge}, {0, -edge * 0.5f}, radius, Darker(color, 0.7f));
    RoundedBox(parent, {size.x, size.y - edge}, {0, edge * 0.5f}, radius, color);
    Label(parent, label, fontSize, size, {0, edge * 0.5f}, Color{1, 1, 1, 1});
}

Color Darker(const Color& color, float factor) {
    return Color{color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace services::mopub::art
