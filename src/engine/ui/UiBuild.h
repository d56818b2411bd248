#pragma once
// Building a UI tree in code: elements with a rectangle, filled rectangles, labels. Each new element takes
// its parent's layer.
//
//   SceneObject* card = ui::MakeRect("Card", root, {640, 480}, {0, 0});
//   ui::AddFill(card, Color{1, 1, 1, 1}, 28);
//   ui::AddLabel(ui::MakeFullRect("Title", card), "Information", 44, Color{0, 0, 0, 1});

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

// An element of `size` whose pivot sits `position` from the anchor point `anchor` of its parent.
SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 size, Vec2 position,
                      Vec2 anchor = Vec2(0.5f), Vec2 pivot = Vec2(0.5f));
// An element covering its parent.
SceneObject* MakeFullRect(const std::string& name, SceneObject* parent);
// A filled rectangle (rounded by `radius`); a raycast target catches taps there.
Image* AddFill(SceneObject* o, const Color& color, float radius = 0, bool raycastTarget = false);
// A text that lets taps through.
Text* AddLabel(SceneObject* o, const std::string& text, float size, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace engine::ui
