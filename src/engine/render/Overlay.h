#pragma once
// The hook for everything drawn over the 3D picture (the UI tree, debug drawing). A painter runs every
// frame inside the window's ImGui frame, after the scene is drawn, in the order painters were added; it
// draws with ImGui draw lists (ImGui::GetBackgroundDrawList(), ImGui::GetForegroundDrawList()) and
// UiFont(). ImGui's coordinates start at the top-left in window units; ScreenPixelsToOverlay converts
// the engine's screen pixels (bottom-left origin, the pointer events' convention) into them. No SDL or
// GL type appears here; in headless runs painters are never called.
//
// In the frame's render phase the window draws the 3D picture and opens the ImGui frame in the slot
// FrameStep::DrawScene, and runs the painters and the debug console and presents in FrameStep::Present;
// work scheduled in FrameStep::DrawOverlay, between the two, may use ImGui as well.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine::render {

// Disconnect the connection (or keep it in a ScopedConnection) to remove the painter.
Connection AddOverlayPainter(std::function<void()> painter);
// Runs the painters (the window calls it each frame).
void PaintOverlays();

// Screen pixels from the bottom-left to ImGui coordinates of the current frame. Without an ImGui context
// (headless) the pixels come back unchanged.
Vec2 ScreenPixelsToOverlay(Vec2 pixels);

}  // namespace engine::render
