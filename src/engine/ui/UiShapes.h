#pragma once
// The outlines of the shapes an Image can fill, as polygons in the element's own space: what the painter
// maps to the screen and fills, and what tests measure without a window.

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

// The shape's outline inside `rect`, counter-clockwise from the bottom-left (y up). A rectangle with a
// corner radius gets rounded corners (the radius is capped at half the shorter side); an ellipse touches
// the rectangle's four sides; a triangle has its apex at the top middle; a star has five points, the
// first at the top middle, and its inner corners at `kStarInnerRatio` of the outer radius. EdgeFade has
// the rectangle's outline.
std::vector<Vec2> ShapeOutline(ImageShape shape, const Rect& rect, float cornerRadius = 0);

// True when the outline is convex (every shape but the star), so it can be filled as one polygon.
bool IsConvexShape(ImageShape shape);

inline constexpr float kStarInnerRatio = 0.45f;

}  // namespace engine::ui
