#include "engine/ui/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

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

// Our pixels count from the bottom-left, ImGui's from the top-left.
ImVec2 ToIm(const Vec2& p, float screenHeight) {
    return ImVec2(p.x, screenHeight - p.y);
}

void PaintImage(ImDrawList* list, const Image& image, const DrawItem& item, float height,
                const PaintOptions& options) {
    const ImU32 col = ToImColor(item.color);
    // Corners in ImGui order: top-left, top-right, bottom-right, bottom-left.
    const ImVec2 tl = ToIm(item.quad[1], height), tr = ToIm(item.quad[2], height);
    const ImVec2 br = ToIm(item.quad[3], height), bl = ToIm(item.quad[0], height);
    void* texture = nullptr;
    if (!image.Sprite().empty() && options.resolveTexture)
        texture = options.resolveTexture(image.Sprite());
    if (texture) {
        list->AddImageQuad(static_cast<ImTextureID>(texture), tl, tr, br, bl, ImVec2(0, 0), ImVec2(1, 0),
                           ImVec2(1, 1), ImVec2(0, 1), col);
    } else {
        list->AddQuadFilled(tl, tr, br, bl, col);
    }
}

void PaintText(ImDrawList* list, ImFont* font, const Text& text, const DrawItem& item, float height) {
    if (text.GetText().empty() || !font)
        return;
    // Text follows the element's position and scale; it is not rotated.
    const float scale = glm::length(item.layout.toScreen.m[1]);
    const float pixels = text.FontSize() * scale;
    if (pixels < 1.0f)
        return;
    const Rect box = Bounds(item.quad);
    const int anchor = static_cast<int>(text.Alignment());
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower

    std::vector<std::string_view> lines;
    std::string_view all = text.GetText();
    for (size_t start = 0;;) {
        const size_t end = all.find('\n', start);
        lines.push_back(
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    const float blockHeight = pixels * static_cast<float>(lines.size());
    float top = 0;  // ImGui y of the first line
    const float boxTop = height - box.Max().y;
    if (row == 0)
        top = boxTop;
    else if (row == 1)
        top = boxTop + (box.size.y - blockHeight) * 0.5f;
    else
        top = boxTop + box.size.y - blockHeight;

    const ImU32 col = ToImColor(item.color);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const ImVec2 size =
            font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
        float x = box.min.x;
        if (column == 1)
            x = box.min.x + (box.size.x - size.x) * 0.5f;
        else if (column == 2)
            x = box.min.x + box.size.x - size.x;
        list->AddText(font, pixels, ImVec2(x, top + pixels * static_cast<float>(i)), col, line.data(),
                      line.data() + line.size());
    }
}

}  // namespace

void PaintUi(ImDrawList* drawList, ImFont* font, Engine& engine, const PaintOptions& options) {
    if (!drawList)
        return;
    if (!font && ImGui::GetCurrentContext())
        font = ImGui::GetFont();
    UiSystem& ui = UiSystem::For(engine);
    const float height = ui.ScreenSize().y;
    for (const DrawItem& item : ui.BuildDisplayList()) {
        if (item.color.a <= 0.0f)
            continue;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            PaintImage(drawList, *image, item, height, options);
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            PaintText(drawList, font, *text, item, height);
    }
}

}  // namespace engine::ui
