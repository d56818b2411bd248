/*
 * Builds UI objects in code: two functions create a child with a rectangle, two add a graphic to
 * an existing object, and the returned pointers allow further setup.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position, Vec2 anchor,
                      Vec2 pivot) {
    // The parent supplies both the engine and the layer, so it must not be null.
    SceneObject* o = parent->GetEngine().CreateObject(name, parent);
    o->SetLayer(parent->Layer());
    auto* rect = o->AddComponent<RectTransform>();
    // Both anchors at one point make the size independent of the parent's: 200 by 50 stays so in
    // any parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

SceneObject* MakeFullRect(const std::string& name, SceneObject* parent) {
    SceneObject* o = parent->GetEngine().CreateObject(name, parent);
    o->SetLayer(parent->Layer());
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* AddFill(SceneObject* o, const Color& color, float radius, bool raycastTarget) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

Text* AddLabel(SceneObject* o, const std::string& text, float size, const Color& color,
               TextAnchor alignment) {
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Graphics catch taps by default; switching that off lets a tap on the label reach what it
    // lies on.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace engine::ui
