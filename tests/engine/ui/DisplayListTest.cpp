// What is drawn, in which order and with which colour; and the ImGui painter on a window-less context.

#include <gtest/gtest.h>
#include <imgui.h>

#include "UiFixture.h"
#include "engine/ui/UiPainter.h"

namespace ui_test {
namespace {

class DisplayList : public UiTest {};

// Reduces the items to their objects' names, in drawing order, so that a whole list can be
// compared at once.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items)
        out.push_back(i.object->Name());
    return out;
}

// High is made first but drawn last, as its order 3 comes after Low's 1. Within Low a child
// follows its parent before the next sibling, hence A1 between A and B. Later items cover earlier
// ones.
TEST_F(DisplayList, CanvasesBySortingOrderThenHierarchyDepthFirst) {
    SceneObject* high = MakeCanvas("High", 3);
    AddImage(MakeFull("H", high));
    SceneObject* low = MakeCanvas("Low", 1);
    SceneObject* a = MakeFull("A", low);
    AddImage(a);
    AddImage(MakeFull("A1", a));
    AddImage(MakeFull("B", low));
    EXPECT_EQ(Names(UiSystem::For(Eng()).BuildDisplayList()),
              (std::vector<std::string>{"A", "A1", "B", "H"}));
}

// The image's alpha of 0.8 passes through two groups of 0.5 each: 0.8 * 0.5 * 0.5 = 0.2. The
// groups leave the colour channels alone, so red stays 1.
TEST_F(DisplayList, GroupAlphaMultipliesDownTheTreeAndInactiveBranchesAreLeftOut) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeFull("Panel", canvas);
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = MakeFull("Inner", panel);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage(inner, {1, 0, 0, 0.8f});
    SceneObject* hidden = MakeFull("Hidden", panel);
    AddImage(hidden);
    // Takes the branch out altogether: the list has one item, not a second one with zero alpha.
    hidden->SetActive(false);
    const auto& items = UiSystem::For(Eng()).BuildDisplayList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(items[0].color.r, 1.0f);
}

TEST_F(DisplayList, ButtonShowsPressedAndDisabledStatesOnItsOwnGraphic) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Button", canvas);
    AddImage(MakeFull("Label", button->Object()), {1, 1, 1, 1});
    Step();
    // Builds a fresh list on each call, so it sees the current state. A name that is not drawn
    // gives -1 in each channel, which no expected colour matches.
    auto colourOf = [&](const std::string& name) {
        for (const DrawItem& i : UiSystem::For(Eng()).BuildDisplayList()) {
            if (i.object->Name() == name)
                return i.color;
        }
        return Color{-1, -1, -1, -1};
    };
    const Color normal = colourOf("Button");
    EXPECT_FLOAT_EQ(normal.b, 0.8f);

    TestInput::QueueDown(Eng(), Centre());
    Step();
    // Pressing scales the colour: 0.8 * 0.78 = 0.624 in blue. The release brings back the full
    // 0.8.
    EXPECT_FLOAT_EQ(colourOf("Button").b, 0.8f * 0.78f);
    EXPECT_FLOAT_EQ(colourOf("Label").b, 1.0f);  // only the button's own graphic
    TestInput::QueueUp(Eng(), Centre());
    Step();
    EXPECT_FLOAT_EQ(colourOf("Button").b, 0.8f);

    // The group sits on the canvas, yet the button below it turns to its disabled look. No Step is
    // needed, because the state is read when the list is built.
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FLOAT_EQ(colourOf("Button").a, 0.5f);
}

TEST_F(DisplayList, PainterDrawsVisibleGraphicsFlippedToImGuiCoordinates) {
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(720, 1280);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the font atlas, which has to exist before NewFrame when no
    // renderer backend does it.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();

    SceneObject* canvas = MakeCanvas("Canvas");
    // Anchors and pivot at zero pin the image to the bottom-left corner of the canvas, whose y
    // axis points up.
    AddImage(MakeRect("Bottom", canvas, {100, 50}, {0, 0}, Vec2(0), Vec2(0), Vec2(0)));
    AddImage(MakeFull("Invisible", canvas), {1, 1, 1, 0});
    auto* label = MakeRect("Label", canvas, {300, 60})->AddComponent<Text>();
    label->SetText("87.5/100");

    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->Flags &= ~ImDrawListFlags_AntiAliasedFill;  // exact corners, four vertices a quad
    PaintUi(list, nullptr, Eng());
    // One quad (4 vertices) for the bottom image, nothing for the invisible cover, glyph quads for text.
    ASSERT_GE(list->VtxBuffer.Size, 4 + 4 * 8);
    float minY = 1e9f, maxY = -1e9f;
    // The image is first in the hierarchy, so its quad fills vertices 0 to 3 and the label's
    // glyphs come after it.
    for (int i = 0; i < 4; ++i) {
        minY = std::min(minY, list->VtxBuffer[i].pos.y);
        maxY = std::max(maxY, list->VtxBuffer[i].pos.y);
    }
    EXPECT_FLOAT_EQ(minY, 1230);  // 50 pixels tall at the bottom of a 1280 screen
    EXPECT_FLOAT_EQ(maxY, 1280);

    ImGui::EndFrame();
    ImGui::DestroyContext(context);
}

// The framebuffer has twice as many pixels as ImGui has units. The screen is set in pixels, 1440 x
// 2560, so the painter has to divide by the scale, or the quad would come out twice too large.
TEST_F(DisplayList, PainterMapsPixelsOntoImGuiUnitsOnADenseDisplay) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(720, 1280);
    io.DisplayFramebufferScale = ImVec2(2, 2);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();

    SetScreen(1440, 2560);
    SceneObject* canvas = MakeCanvas("Canvas");
    AddImage(MakeRect("Bottom", canvas, {100, 50}, {0, 0}, Vec2(0), Vec2(0), Vec2(0)));
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // The antialiased fill would add fringe vertices, and the count of exactly 4 below would not
    // hold.
    list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    PaintUi(list, nullptr, Eng());
    ASSERT_EQ(list->VtxBuffer.Size, 4);
    // 100 x 50 reference units are 200 x 100 pixels, which are 100 x 50 ImGui units.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, list->VtxBuffer[i].pos.x);
        maxX = std::max(maxX, list->VtxBuffer[i].pos.x);
        minY = std::min(minY, list->VtxBuffer[i].pos.y);
        maxY = std::max(maxY, list->VtxBuffer[i].pos.y);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 100);
    EXPECT_FLOAT_EQ(minY, 1230);
    EXPECT_FLOAT_EQ(maxY, 1280);

    ImGui::EndFrame();
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace ui_test
