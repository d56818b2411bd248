#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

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

    ImVec2 Point(const Vec2& p) const {
        return ImVec2(p.x / pixelsPerUnit.x, height - p.y / pixelsPerUnit.y);
    }
};

void PaintImage(ImDrawList* list, const Image& image, const DrawItem& item, const Frame& frame,
                const PaintOptions& options) {
    const ImU32 col = ToImColor(item.color);
    // ImGui's order: top-left, top-right, bottom-right, bottom-left.
    const ImVec2 tl = frame.Point(item.quad[1]), tr = frame.Point(item.quad[2]);
    const ImVec2 br = frame.Point(item.quad[3]), bl = frame.Point(item.quad[0]);
    void* texture = nullptr;
    if (!image.Sprite().empty() && options.resolveTexture)
        texture = options.resolveTexture(image.Sprite());
    if (texture) {
        list->AddImageQuad(static_cast<ImTextureID>(texture), tl, tr, br, bl, ImVec2(0, 0), ImVec2(1, 0),
                           ImVec2(1, 1), ImVec2(0, 1), col);
        return;
    }
    if (image.CornerRadius() > 0) {
        // Canvas units to ImGui units, as the element is scaled on screen.
        const float scale = glm::length(item.layout.toScreen.m[1]) / frame.pixelsPerUnit.y;
        const float radius = image.CornerRadius() * scale;
        const bool upright = std::abs(tl.x - bl.x) < 0.5f && std::abs(tl.y - tr.y) < 0.5f && tl.y < bl.y;
        if (upright) {
            list->AddRectFilled(tl, br, col, std::min(radius, 0.5f * std::min(br.x - tl.x, bl.y - tl.y)));
            return;
        }
        // Turned: a square whose radius makes it a disc stays a disc.
        const float side = std::hypot(tr.x - tl.x, tr.y - tl.y);
        const float height = std::hypot(bl.x - tl.x, bl.y - tl.y);
        if (std::abs(side - height) < 0.5f && radius >= 0.5f * side - 0.5f) {
            const ImVec2 centre((tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f);
            list->AddCircleFilled(centre, 0.5f * side, col, std::clamp(static_cast<int>(side / 3), 12, 64));
            return;
        }
    }
    list->AddQuadFilled(tl, tr, br, bl, col);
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
                for (size_t space = line.find(' '); space != std::string_view::npos;
                     space = line.find(' ', space + 1)) {
                    if (font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + space).x > width)
                        break;
                    fit = space;
                }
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

void PaintText(ImDrawList* list, ImFont* font, const Text& text, const DrawItem& item, const Frame& frame) {
    if (text.GetText().empty() || !font)
        return;
    // Text follows the element's position and scale; it is not turned with it.
    const float scale = glm::length(item.layout.toScreen.m[1]);
    const float size = text.FontSize() * scale / frame.pixelsPerUnit.y;
    if (size < 1.0f)
        return;
    const Rect pixels = Bounds(item.quad);
    const ImVec2 topLeft = frame.Point({pixels.min.x, pixels.Max().y});
    const Vec2 box = pixels.size / frame.pixelsPerUnit;
    const int anchor = static_cast<int>(text.Alignment());
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower

    std::vector<std::string_view> lines = Lines(text.GetText());
    if (text.WrapWords())
        lines = Wrapped(lines, font, size, box.x);
    const float block = size * static_cast<float>(lines.size());
    float top = topLeft.y;
    if (row == 1)
        top += (box.y - block) * 0.5f;
    else if (row == 2)
        top += box.y - block;

    const ImU32 col = ToImColor(item.color);
    Color shadow = text.ShadowColor();
    shadow.a *= item.color.a;  // fades with the text
    const ImU32 shadowCol = ToImColor(shadow);
    const float unitsPerCanvas = scale / frame.pixelsPerUnit.y;
    const ImVec2 shadowShift(text.ShadowOffset().x * unitsPerCanvas, -text.ShadowOffset().y * unitsPerCanvas);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const ImVec2 extent =
            font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
        float x = topLeft.x;
        if (column == 1)
            x += (box.x - extent.x) * 0.5f;
        else if (column == 2)
            x += box.x - extent.x;
        const ImVec2 at(x, top + size * static_cast<float>(i));
        if (shadow.a > 0)
            list->AddText(font, size, ImVec2(at.x + shadowShift.x, at.y + shadowShift.y), shadowCol,
                          line.data(), line.data() + line.size());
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
    for (const DrawItem& item : ui.BuildDisplayList()) {
        if (item.color.a <= 0.0f)
            continue;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            PaintImage(drawList, *image, item, frame, options);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            PaintText(drawList, font, *text, item, frame);
    }
}

}  // namespace engine::ui
