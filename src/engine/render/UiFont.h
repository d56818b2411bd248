#pragma once
// The font the UI draws its text with (DejaVu Sans), loaded into the window's ImGui context. Safe to
// include anywhere: it names no SDL or GL type.

struct ImFont;

namespace engine::render {

// Null until a window has set up its ImGui context (always null in headless runs).
ImFont* UiFont();
// The pixel size the font was rasterised at; ImDrawList::AddText scales from it.
float UiFontSize();

// Set by the window when it loads the font (and cleared when it closes).
void SetUiFont(ImFont* font, float size);

}  // namespace engine::render
