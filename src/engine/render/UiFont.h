#pragma once
// The font the UI draws its text with (DejaVu Sans Bold), loaded into the window's ImGui context at a
// regular and a large size. Safe to include anywhere: it names no SDL or GL type.

struct ImFont;

namespace engine::render {

// Null until a window has set up its ImGui context (always null in headless runs).
ImFont* UiFont();
// The pixel size the font was rasterised at; ImDrawList::AddText scales from it.
float UiFontSize();

// The font to draw text of `pixelSize` pixels with: the large one above the regular size (glyphs scaled
// up from a small atlas blur), else the regular one; null like UiFont().
ImFont* UiFontFor(float pixelSize);

// Set by the window when it loads the font (and cleared when it closes); `large` may be null.
void SetUiFont(ImFont* font, float size, ImFont* large = nullptr);

}  // namespace engine::render
