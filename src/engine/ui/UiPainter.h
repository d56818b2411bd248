#pragma once
// Draws the UI of an engine into an ImGui draw list, inside the renderer's ImGui frame. The only part of
// the UI that knows ImGui: layout, hit-testing and events work without it.

#include <functional>
#include <string_view>

struct ImDrawList;
struct ImFont;

namespace engine {
class Engine;
}

namespace engine::ui {

struct PaintOptions {
    // The ImGui texture of an image's sprite name, or null to draw the image as a plain colour.
    std::function<void*(std::string_view sprite)> resolveTexture;
    // The font to draw text of that many pixels with (the window keeps several sizes so large titles
    // stay sharp); null uses the `font` passed to PaintUi.
    std::function<ImFont*(float pixelSize)> fontFor;
};

// Paints every canvas of `engine`, bottom first. `font` is the UI font (DejaVu Sans); null uses ImGui's
// current font. Screen pixels are mapped onto ImGui's units (top-left origin, divided by the display's
// framebuffer scale).
void PaintUi(ImDrawList* drawList, ImFont* font, Engine& engine, const PaintOptions& options = {});

}  // namespace engine::ui
