// Anchors, pivot, size, position, scale and rotation through the canvas scaler, as screen pixels.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace ui_test {
namespace {

// One row of the table: a screen, the canvas's match value and an element's settings. Match 0
// scales by width, 1 by height, and values between blend the two, against a reference of 720 x
// 1280.
struct RectCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    int screenW, screenH;
    float match;
    Vec2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;  // screen pixels, bottom-left origin
};

class LayoutTable : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// The size adds to the span between the anchors. In StretchedWithMargins the anchors span 720 x
// 1280, and a size of (-20, -40) leaves 700 x 1240, centred by the pivot, so it starts at (10,
// 20).
TEST_P(LayoutTable, ElementLandsOnTheExpectedPixels) {
    const RectCase& c = GetParam();
    SetScreen(c.screenW, c.screenH);
    SceneObject* canvas = MakeCanvas("Canvas", 0, c.match);
    SceneObject* e = MakeRect("E", canvas, c.size, c.position, c.anchorMin, c.anchorMax, c.pivot);
    auto rect = e->GetComponent<RectTransform>()->ScreenRect();
    // Stops the test if there is no rectangle, as the lines below dereference it.
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(rect->min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(rect->size.x, c.expected.size.x, 1e-3f);
    EXPECT_NEAR(rect->size.y, c.expected.size.y, 1e-3f);
}

const Vec2 kCentre{0.5f}, kZero{0}, kOne{1};

// Anchor point plus position gives the pivot's place, and the pivot's share of the size leads back
// to the corner. OffsetFromCentre: (360, 640) + (20, -30) = (380, 610), less half of 100 x 50, is
// (330, 585). On a scaled canvas the position and size are multiplied too. DoubleScreen: 720 + 10
// * 2 - 100 = 640. BlendedMatch has ratios 2 and 0.5, which blend to 1 as a geometric mean; a
// plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(
    Rects, LayoutTable,
    ::testing::Values(
        RectCase{"CentredAtReference",
                 720,
                 1280,
                 0,
                 kCentre,
                 kCentre,
                 kCentre,
                 {100, 100},
                 {0, 0},
                 {{310, 590}, {100, 100}}},
        RectCase{"OffsetFromCentre",
                 720,
                 1280,
                 0,
                 kCentre,
                 kCentre,
                 kCentre,
                 {100, 50},
                 {20, -30},
                 {{330, 585}, {100, 50}}},
        RectCase{"StretchedWithMargins",
                 720,
                 1280,
                 0,
                 kZero,
                 kOne,
                 kCentre,
                 {-20, -40},
                 {0, 0},
                 {{10, 20}, {700, 1240}}},
        RectCase{
            "TopRightCorner", 720, 1280, 0, kOne, kOne, kOne, {50, 40}, {-10, -10}, {{660, 1230}, {50, 40}}},
        RectCase{"BottomLeftPivot", 720, 1280, 0, kZero, kZero, kZero, {80, 30}, {5, 7}, {{5, 7}, {80, 30}}},
        RectCase{
            "TopStrip", 720, 1280, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {{0, 1160}, {720, 120}}},
        // Twice the reference: every length doubles.
        RectCase{"DoubleScreen",
                 1440,
                 2560,
                 0,
                 kCentre,
                 kCentre,
                 kCentre,
                 {100, 100},
                 {10, 0},
                 {{640, 1180}, {200, 200}}},
        RectCase{"DoubleScreenTopRight",
                 1440,
                 2560,
                 0,
                 kOne,
                 kOne,
                 kOne,
                 {50, 40},
                 {-10, -10},
                 {{1320, 2460}, {100, 80}}},
        // A taller phone matched by width: factor 1, the canvas is 1600 units tall.
        RectCase{"TallerScreenByWidth",
                 720,
                 1600,
                 0,
                 {0, 1},
                 {1, 1},
                 {0.5f, 1},
                 {0, 120},
                 {0, 0},
                 {{0, 1480}, {720, 120}}},
        // The same phone matched by height: factor 1.25.
        RectCase{"TallerScreenByHeight",
                 720,
                 1600,
                 1,
                 kCentre,
                 kCentre,
                 kCentre,
                 {100, 100},
                 {0, 0},
                 {{297.5f, 737.5f}, {125, 125}}},
        // Twice as wide and half as tall at match 0.5: factor 1.
        RectCase{"BlendedMatch",
                 1440,
                 640,
                 0.5f,
                 kCentre,
                 kCentre,
                 kCentre,
                 {100, 100},
                 {0, 0},
                 {{670, 270}, {100, 100}}},
        RectCase{
            "FullHd", 1080, 1920, 0, kZero, kOne, kCentre, {-20, -40}, {0, 0}, {{15, 30}, {1050, 1860}}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

class Layout : public UiTest {};

// The child stretches over the 400 x 200 panel, not over the screen. Its size of -20 takes 20 off
// each axis, which leaves 380 x 180 with a margin of 10 on each side.
TEST_F(Layout, ChildrenLayOutInsideTheirParentsRectangle) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {400, 200}, {0, 0}, kZero, kZero, kZero);
    SceneObject* child = MakeRect("Child", panel, {-20, -20}, {0, 0}, kZero, kOne);
    auto rect = child->GetComponent<RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (Rect{{10, 10}, {380, 180}}));
}

// The panel grows about (360, 640) to 200 x 300, so it starts at (260, 490). The child's offset of
// 20 is scaled as well: its centre moves to 360 + 40 = 400, and with a size of 20 x 30 it starts
// at (390, 625).
TEST_F(Layout, ScaleGrowsAnElementAndItsChildrenAboutItsPivot) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {100, 100});
    SceneObject* child = MakeRect("Child", panel, {10, 10}, {20, 0});
    panel->GetComponent<RectTransform>()->SetLocalScale({2, 3, 1});
    auto panelRect = panel->GetComponent<RectTransform>()->ScreenRect();
    auto childRect = child->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(*panelRect, (Rect{{260, 490}, {200, 300}}));
    EXPECT_EQ(*childRect, (Rect{{390, 625}, {20, 30}}));
}

// A positive angle turns counter-clockwise. Corner 3, the bottom right at (200, 0) from the pivot,
// goes to (0, 200), so y becomes 840. Corner 1, the top left at (0, 100), goes to (-100, 0), so x
// becomes 260.
TEST_F(Layout, RotationTurnsTheCornersAboutThePivot) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* e = MakeRect("E", canvas, {200, 100}, {0, 0}, kCentre, kCentre, {0, 0});
    e->GetComponent<RectTransform>()->SetRotation(90);
    auto corners = e->GetComponent<RectTransform>()->ScreenCorners();
    ASSERT_TRUE(corners);
    // Bottom-left stays at the pivot (the centre); the bottom-right corner swings up.
    EXPECT_NEAR((*corners)[0].x, 360, 1e-3f);
    EXPECT_NEAR((*corners)[0].y, 640, 1e-3f);
    EXPECT_NEAR((*corners)[3].x, 360, 1e-3f);
    EXPECT_NEAR((*corners)[3].y, 840, 1e-3f);
    EXPECT_NEAR((*corners)[1].x, 260, 1e-3f);
}

// The plain object between the two has no RectTransform, so the child's anchors stretch over the
// panel's rectangle as if it were the direct parent.
TEST_F(Layout, ElementWithoutARectangleSharesItsParents) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* panel = MakeRect("Panel", canvas, {100, 60});
    SceneObject* plain = Make("Plain", panel);
    SceneObject* child = MakeRect("Child", plain, {0, 0}, {0, 0}, kZero, kOne);
    EXPECT_EQ(*child->GetComponent<RectTransform>()->ScreenRect(),
              *panel->GetComponent<RectTransform>()->ScreenRect());
}

// At this screen size the default scaler would double each length. With a constant factor of 1 the
// element keeps its 100 pixels.
TEST_F(Layout, ConstantPixelSizeIgnoresTheScreen) {
    SetScreen(1440, 2560);
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->SetScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(1);
    SceneObject* e = MakeRect("E", canvas, {100, 100}, {0, 0}, kZero, kZero, kZero);
    EXPECT_EQ(*e->GetComponent<RectTransform>()->ScreenRect(), (Rect{{0, 0}, {100, 100}}));
}

// No canvas means no scale to convert with. Both calls return an empty optional, so callers have
// to check before they dereference.
TEST_F(Layout, ElementOutsideAnyCanvasHasNoScreenRectangle) {
    SceneObject* loose = Make("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_FALSE(rt->ScreenRect().has_value());
    EXPECT_FALSE(TestInput::CenterOf(*rt).has_value());
}

// The button of 200 x 100 units covers x 520..920 and y 1180..1380 on the doubled screen. The
// first tap lies outside that area and the second at its centre.
TEST_F(Layout, TapsFollowTheScreenSize) {
    SetScreen(1440, 2560);
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeButton("Button", canvas);
    Tap({360, 640});  // where it would be at the reference size
    EXPECT_TRUE(clicks_.empty());
    Tap({720, 1280});
    EXPECT_EQ(clicks_.size(), 1u);
}

// The anchors are the expected result here, not an input: the slider writes them to its fill.
struct SliderCase {
    SliderDirection direction;
    float value;
    Vec2 anchorMin, anchorMax;
};

class SliderFill : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderFill, FillStretchesAcrossItsParentByTheValue) {
    const SliderCase& c = GetParam();
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* bar = MakeRect("Bar", canvas, {400, 40});
    // With a size of zero the fill's rectangle is exactly the span between its anchors, so moving
    // the anchors is enough to show the value at any bar size.
    SceneObject* fill = MakeRect("Fill", bar, {0, 0});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetDirection(c.direction);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValue(c.value);
    auto* rt = fill->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchorMin(), c.anchorMin);
    EXPECT_EQ(rt->AnchorMax(), c.anchorMax);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SliderFill,
    ::testing::Values(SliderCase{SliderDirection::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}},
                      SliderCase{SliderDirection::RightToLeft, 0.25f, {0.75f, 0}, {1, 1}},
                      SliderCase{SliderDirection::BottomToTop, 0.5f, {0, 0}, {1, 0.5f}},
                      SliderCase{SliderDirection::TopToBottom, 0.5f, {0, 0.5f}, {1, 1}},
                      SliderCase{SliderDirection::LeftToRight, 7.0f, {0, 0}, {1, 1}},
                      SliderCase{SliderDirection::LeftToRight, -1.0f, {0, 0}, {0, 1}}),
    [](const ::testing::TestParamInfo<SliderCase>& info) {
        // LeftToRight occurs three times in the table, so the index is added to keep the test
        // names unique.
        return std::string(EnumName(info.param.direction)) + "_" + std::to_string(info.index);
    });

// The second 0.5 changes nothing and is not announced. The 3 is announced as 1, the clamped value,
// so listeners see what the slider stores and not what was asked for.
TEST_F(Layout, SliderClampsAndAnnouncesChangesOnce) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* slider = MakeRect("Bar", canvas, {400, 40})->AddComponent<Slider>();
    std::vector<float> seen;
    ScopedConnection c = slider->OnValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    // With the range widened to 0..10 the normalised value differs from the plain one: 2.5 / 10 =
    // 0.25.
    slider->SetRange(0, 10);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
}

}  // namespace
}  // namespace ui_test
