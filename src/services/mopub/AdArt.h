#pragma once
// Shapes for the stand-in's ads, built from the UI tree's images (rectangles, rounded or turned) and
// texts.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace services::mopub::art {

// An element of `size` at `position` from its anchor point (the parent's centre by default).
engine::SceneObject* Element(engine::SceneObject* parent, const std::string& name, engine::Vec2 size,
                             engine::Vec2 position = engine::Vec2(0),
                             engine::Vec2 anchor = engine::Vec2(0.5f),
                             engine::Vec2 pivot = engine::Vec2(0.5f));
// An element covering its parent.
engine::SceneObject* Stretched(engine::SceneObject* parent, const std::string& name);

// A filled rectangle (turned by `degrees`), catching no taps.
engine::SceneObject* Box(engine::SceneObject* parent, engine::Vec2 size, engine::Vec2 position,
                         const engine::Color& color, float degrees = 0);
// A disc of `radius` centred at `position`.
void Disc(engine::SceneObject* parent, engine::Vec2 position, float radius, const engine::Color& color);
// A rounded rectangle centred at `position`.
void RoundedBox(engine::SceneObject* parent, engine::Vec2 size, engine::Vec2 position, float radius,
                const engine::Color& color);
// A four-pointed sparkle.
void Sparkle(engine::SceneObject* parent, engine::Vec2 position, float size, const engine::Color& color);
// Text filling `size` at `position`.
engine::ui::Text* Label(engine::SceneObject* parent, const std::string& text, float fontSize,
                        engine::Vec2 size, engine::Vec2 position, const engine::Color& color,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
// A raised rounded button face (a darker lower edge under it) with a label, on `parent`'s rectangle.
void ButtonFace(engine::SceneObject* parent, engine::Vec2 size, const engine::Color& color,
                const std::string& label, float fontSize);

engine::Color Darker(const engine::Color& color, float factor = 0.75f);

}  // namespace services::mopub::art
