/*
 * Turns the UI's display list into ImGui draw commands in list order, so later items cover earlier
 * ones. PaintUi works out how screen pixels map to ImGui units, keeps that in a Frame and hands
 * each visible item to the image or the text painter. An image becomes a textured quad, an edge
 * fade, a stroked or filled shape, or a plain quad. Geometry is worked out in the element's space,
 * mapped to screen pixels by the item's layout, and flipped to y-down last, in Frame::Point.
 */
#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Clamping comes first so a value above 1 saturates instead of spilling into the neighbouring
// channel. Adding 0.5 makes the truncating cast round, so 0.5 becomes 128.
ImU32 ToImColor(const Color& c) {
    auto channel = [](float v) {
        return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Our pixels count from the bottom-left of the drawable; ImGui's units from the top-left of the window,
// and on a high-density display one unit holds several pixels.
struct Frame {
    float height = 0;  // the screen's height in ImGui units
    Vec2 pixelsPerUnit{1};

    // `height` must already be in units: with a height of 540 and 2 pixels per unit, pixel (100,
    // 1080) becomes (50, 0), on the top edge.
    ImVec2 Point(const Vec2& p) const {
        return ImVec2(p.x / pixelsPerUnit.x, height - p.y / pixelsPerUnit.y);
    }
};

ImU32 WithAlpha(const Color& c, float alpha) {
    return ToImColor(Color{c.r, c.g, c.b, alpha});
}

// One quad with a colour per corner (ImGui's shapes take one colour each).
void GradientQuad(ImDrawList* list, const ImVec2 (&p)[4], const ImU32 (&col)[4]) {
    // Plain colours are still drawn with the font atlas bound, so the vertices point at its white
    // pixel to keep their colour unchanged.
    const ImVec2 uv = ImGui::GetCurrentContext() ? ImGui::GetFontTexUvWhitePixel() : ImVec2(0, 0);
    list->PrimReserve(6, 4);
    // Read after PrimReserve, which may start a new vertex range and reset this index, and before
    // PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (int i = 0; i < 4; ++i)
        list->PrimWriteVtx(p[i], uv, col[i]);
    for (int i : {0, 1, 2, 0, 2, 3})
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
}

// A frame fading from the colour at the outer edge to clear `width` units inside it.
void PaintEdgeFade(ImDrawList* list, const Image& image, const DrawItem& item, const Frame& frame) {
    const Rect& r = item.layout.local;
    // At half the shorter side the inner frame collapses to a line, and beyond that it would turn
    // inside out: a 200 by 100 element asking for 80 gets 50.
    const float w = std::clamp(image.OutlineWidth(), 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
    if (w <= 0)
        return;
    const Rect inner{r.min + Vec2(w), r.size - Vec2(2 * w)};
    const Quad outerQuad = MapRect(item.layout.toScreen, r);
    const Quad innerQuad = MapRect(item.layout.toScreen, inner);
    const ImU32 edge = ToImColor(item.color), clear = WithAlpha(item.color, 0);
    // Each side is a four-cornered strip between an outer edge and the matching inner edge.
    // Neighbours share the diagonal at their corner, so the strips meet without overlap.
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        const ImVec2 p[4] = {frame.Point(outerQuad[side]), frame.Point(outerQuad[next]),
                             frame.Point(innerQuad[next]), frame.Point(innerQuad[side])};
        GradientQuad(list, p, {edge, edge, clear, clear});
    }
}

void PaintShape(ImDrawList* list, const Image& image, const DrawItem& item, const Frame& frame) {
    const std::vector<Vec2> outline = ShapeOutline(image.Shape(), item.layout.local, image.CornerRadius());
    std::vector<ImVec2> points;
    points.reserve(outline.size());
    // ImGui fills clockwise polygons on its y-down screen, which is our counter-clockwise.
    for (const Vec2& p : outline)
        points.push_back(frame.Point(item.layout.toScreen.Apply(p)));
    const ImU32 col = ToImColor(item.color);
    const int count = static_cast<int>(points.size());
    if (image.OutlineWidth() > 0) {
        // The length of the mapped y axis is the vertical scale, whatever the rotation. ImGui
        // centres the stroke on the outline, so half its width falls outside the shape.
        const float scale = glm::length(item.layout.toScreen.m[1]) / frame.pixelsPerUnit.y;
        list->AddPolyline(points.data(), count, col, ImDrawFlags_Closed, image.OutlineWidth() * scale);
    } else if (IsConvexShape(image.Shape())) {
        list->AddConvexPolyFilled(points.data(), count, col);
    } else {
        // Star-shaped about the centre: one fan of triangles sharing their vertices, so no seams show
        // where separately smoothed triangles would overlap.
        const ImVec2 centre = frame.Point(item.layout.toScreen.Apply(item.layout.local.Center()));
        const ImVec2 uv = ImGui::GetCurrentContext() ? ImGui::GetFontTexUvWhitePixel() : ImVec2(0, 0);
        // One vertex for the centre and one per outline point, one triangle per outline edge: a
        // star's 10 points need 11 vertices and 30 indices. The modulo below closes the fan from
        // vertex 10 to vertex 1.
        list->PrimReserve(count * 3, count + 1);
        const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
        list->PrimWriteVtx(centre, uv, col);
        for (const ImVec2& p : points)
            list->PrimWriteVtx(p, uv, col);
        for (int i = 0; i < count; ++i) {
            list->PrimWriteIdx(base);
            list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
            list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + (i + 1) % count));
        }
    }
}

void PaintImage(ImDrawList* list, const Image& image, const DrawItem& item, const Frame& frame,
                const PaintOptions& options) {
    const ImU32 col = ToImColor(item.color);
    // ImGui's order: top-left, top-right, bottom-right, bottom-left.
    const ImVec2 tl = frame.Point(item.quad[1]), tr = frame.Point(item.quad[2]);
    const ImVec2 br = frame.Point(item.quad[3]), bl = frame.Point(item.quad[0]);
    void* texture = nullptr;
    if (!image.Sprite().empty() && options.resolveTexture)
        texture = options.resolveTexture(image.Sprite());
    // A texture fills the whole quad and ignores shape, corner radius and outline width. A sprite
    // name that resolves to null falls through, so the image still shows in its colour.
    if (texture) {
        list->AddImageQuad(static_cast<ImTextureID>(texture), tl, tr, br, bl, ImVec2(0, 0), ImVec2(1, 0),
                           ImVec2(1, 1), ImVec2(0, 1), col);
    } else if (image.Shape() == ImageShape::EdgeFade) {
        PaintEdgeFade(list, image, item, frame);
    } else if (image.Shape() != ImageShape::Rectangle || image.CornerRadius() > 0 ||
               image.OutlineWidth() > 0) {
        // Rounded corners are part of the outline, so they turn with the element and a disc stays round.
        PaintShape(list, image, item, frame);
    } else {
        list->AddQuadFilled(tl, tr, br, bl, col);
    }
}

std::vector<std::string_view> Lines(std::string_view all) {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(all.substr(start));
            return lines;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
}

// Lines broken at spaces so each fits `width` (a single word wider than that keeps its own line).
std::vector<std::string_view> Wrapped(const std::vector<std::string_view>& lines, ImFont* font, float size,
                                      float width) {
    std::vector<std::string_view> out;
    for (std::string_view line : lines) {
        if (line.empty())
            out.push_back(line);  // a blank line stays
        while (!line.empty()) {
            size_t fit = line.size();
            if (font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x > width) {
                fit = 0;
                // Keeps the last space whose prefix still fits. With room for 8 equally wide
                // letters, "aaa bbb ccc" fits up to the spaces at 3 and 7, so "aaa bbb" goes out
                // and "ccc" is left for the next round.
                for (size_t space = line.find(' '); space != std::string_view::npos;
                     space = line.find(' ', space + 1)) {
                    if (font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + space).x > width)
                        break;
                    fit = space;
                }
                // No prefix ending at a space fits, so the first word goes out whole; words are
                // not broken inside.
                if (fit == 0) {
                    const size_t space = line.find(' ');
                    fit = space == std::string_view::npos ? line.size() : space;
                }
            }
            out.push_back(line.substr(0, fit));
            line.remove_prefix(fit);
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
        }
    }
    return out;
}

// Places text in the upright bounds of the element's quad. Wrapping comes before shrinking, so
// shrinking acts only on lines that wrapping could not make narrow enough, such as one long word.
void PaintText(ImDrawList* list, ImFont* font, const Text& text, const DrawItem& item, const Frame& frame,
               const PaintOptions& options) {
    if (text.GetText().empty())
        return;
    // Text follows the element's position and scale; it is not turned with it.
    const float scale = glm::length(item.layout.toScreen.m[1]) / frame.pixelsPerUnit.y;
    float size = text.FontSize() * scale;
    // The callback takes pixels while `size` is in units: 20 units at 2 pixels per unit asks for a
    // 40 pixel font. Its answer replaces the passed font even when null, and then nothing is
    // drawn.
    if (options.fontFor)
        font = options.fontFor(size * frame.pixelsPerUnit.y);
    if (size < 1.0f || !font)
        return;
    const Rect pixels = Bounds(item.quad);
    const ImVec2 topLeft = frame.Point({pixels.min.x, pixels.Max().y});
    const Vec2 box = pixels.size / frame.pixelsPerUnit;
    // The enum value is read as a cell of a three by three grid, row by row: 4 gives column 1 and
    // row 1, the middle. This ties the code to the order of TextAnchor.
    const int anchor = static_cast<int>(text.Alignment());
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower

    std::vector<std::string_view> lines = Lines(text.GetText());
    if (text.WrapWords())
        lines = Wrapped(lines, font, size, box.x);
    auto width = [&](std::string_view line, float at) {
        return font->CalcTextSizeA(at, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    };
    // One factor serves all lines, taken from the widest: size 40 with a widest line of 250 in a
    // box of 200 becomes 32. Height plays no part.
    if (text.ShrinkToFit() && box.x > 0) {
        float widest = 0;
        for (std::string_view line : lines)
            widest = std::max(widest, width(line, size));
        if (widest > box.x)
            size *= box.x / widest;
    }

    // Each line is exactly `size` high. In a block taller than the box the gap below turns
    // negative, so middle text overflows evenly at both ends and lower text at the top.
    const float block = size * static_cast<float>(lines.size());
    float top = topLeft.y;
    if (row == 1)
        top += (box.y - block) * 0.5f;
    else if (row == 2)
        top += box.y - block;

    const ImU32 col = ToImColor(item.color);
    const float outline = text.OutlineWidth() * scale;
    // Outline and shadow are multiplied by the item's alpha, so they fade together with the glyphs
    // when a group fades.
    const ImU32 outlineCol = WithAlpha(text.OutlineColor(), text.OutlineColor().a * item.color.a);
    const ImU32 shadowCol = WithAlpha(text.ShadowColor(), text.ShadowColor().a * item.color.a);
    const ImVec2 shadowShift(text.ShadowOffset().x * scale, -text.ShadowOffset().y * scale);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        float x = topLeft.x;
        if (column == 1)
            x += (box.x - width(line, size)) * 0.5f;
        else if (column == 2)
            x += box.x - width(line, size);
        const ImVec2 at(x, top + size * static_cast<float>(i));
        if (text.ShadowColor().a > 0)
            list->AddText(font, size, ImVec2(at.x + shadowShift.x, at.y + shadowShift.y), shadowCol,
                          line.data(), line.data() + line.size());
        if (outline > 0) {
            // Eight copies around the glyphs make a ring; the diagonals sit on the circle.
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * math::kPi * 0.25f;
                list->AddText(font, size, ImVec2(at.x + outline * std::cos(a), at.y + outline * std::sin(a)),
                              outlineCol, line.data(), line.data() + line.size());
            }
        }
        list->AddText(font, size, at, col, line.data(), line.data() + line.size());
    }
}

}  // namespace

void PaintUi(ImDrawList* drawList, ImFont* font, Engine& engine, const PaintOptions& options) {
    if (!drawList)
        return;
    UiSystem& ui = UiSystem::For(engine);
    Frame frame;
    frame.height = ui.ScreenSize().y;
    if (ImGui::GetCurrentContext()) {
        if (!font)
            font = ImGui::GetFont();
        const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
        if (scale.x > 0 && scale.y > 0)
            frame.pixelsPerUnit = Vec2(scale.x, scale.y);
        frame.height /= frame.pixelsPerUnit.y;
    }
    // The list is the UI system's own buffer, refilled by the next build or raycast, so the
    // callbacks in `options` must not cause one during this loop.
    for (const DrawItem& item : ui.BuildDisplayList()) {
        // Fully transparent items are in the list because they can still catch pointers; they are
        // skipped only for drawing.
        if (item.color.a <= 0.0f)
            continue;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            PaintImage(drawList, *image, item, frame, options);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            PaintText(drawList, font, *text, item, frame, options);
    }
}

}  // namespace engine::ui
