// The small UI helpers: children counts from a template cell, pivots and anchors that keep a rectangle
// in place, pools, labels that follow a value, and the curve layout.

#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "engine/ui/UiSystem.h"
#include "framework/ui/utils/ComponentPool.h"
#include "framework/ui/utils/UICurveLayoutGroup.h"
#include "framework/ui/utils/UiUtilities.h"
#include "support/EngineFixture.h"

namespace framework_ui_testing {

using namespace Zemra::Core::UI;

// Checks the UI helpers directly on small object trees, without the panel manager. Each test
// builds its own tree with Make, Canvas or Element, calls one helper and reads the result back
// from the children, rectangles or labels. Most results are there as soon as the call returns, so
// no frames are stepped. Element gives its rectangles a size other than zero, because a pivot
// change on an empty rectangle would move nothing and prove nothing.
class UiUtilitiesTest : public testing_support::EngineTest {
protected:
    // Runs before any test body adds a component. The registry is global and this happens for
    // every test, so registering the same classes again must be harmless.
    UiUtilitiesTest() { engine::RegisterUiClasses(engine::ClassRegistry::Global()); }
    engine::SceneObject* Canvas() {
        engine::SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        return canvas;
    }
    engine::ui::RectTransform* Element(const char* name, engine::SceneObject* parent) {
        auto* rect = Make(name, parent)->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta(engine::Vec2(200, 100));
        return rect;
    }
};

TEST_F(UiUtilitiesTest, SetChildrenCountCopiesTheTemplateCellAndHidesIt) {
    engine::SceneObject* list = Make("List");
    engine::SceneObject* cell = Make("Cell", list);
    cell->AddComponent<engine::ui::Text>()->SetText("cell");
    // The template stays as the first child, hidden, and is not counted: a count of 3 gives one
    // cell plus three copies, four children in all.
    TransformExtension::SetChildrenCount(*list, 3);
    ASSERT_EQ(list->ChildCount(), 4u);
    EXPECT_FALSE(cell->ActiveSelf());
    EXPECT_EQ(TransformExtension::GetActiveChildren(*list).size(), 3u);
    EXPECT_EQ(list->Child(2)->GetComponent<engine::ui::Text>()->GetText(), "cell")
        << "copies carry the fields";
    TransformExtension::SetChildrenCount(*list, 1);
    EXPECT_EQ(list->ChildCount(), 4u) << "cells beyond the count are hidden, not destroyed";
    EXPECT_EQ(TransformExtension::GetActiveChildren<engine::ui::Text>(*list).size(), 1u);
    engine::SceneObject* empty = Make("Empty");
    // With no child to copy there is no template, so the count is ignored.
    TransformExtension::SetChildrenCount(*empty, 2);
    EXPECT_EQ(empty->ChildCount(), 0u);
    EXPECT_EQ(TransformExtension::AddChild(*list, nullptr), nullptr);
}

TEST_F(UiUtilitiesTest, PivotAndAnchorChangesKeepTheRectangleInPlace) {
    engine::SceneObject* canvas = Canvas();
    engine::ui::RectTransform* rect = Element("Box", canvas);
    rect->SetAnchoredPosition(engine::Vec2(40, -30));
    // Measured afresh at each call and returned by value, so the saved corners do not follow later
    // changes.
    auto corners = [&] {
        return *rect->ScreenCorners();
    };
    const auto before = corners();
    // A pivot change alone would shift the rectangle: a change of 0.5 across a width of 200 is 100
    // units. The helper has to move the position by the same amount to cancel it.
    RectTransformExt::SetPivot(rect, engine::Vec2(0, 1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners()[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(corners()[i].y, before[i].y, 1e-3);
    }
    RectTransformExt::SetAnchor(rect, engine::Vec2(1, 1), engine::Vec2(1, 1));
    // Still compared with the corners from before both changes, so drift left by the pivot step
    // counts here as well.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners()[i].x, before[i].x, 1e-2);
        EXPECT_NEAR(corners()[i].y, before[i].y, 1e-2);
    }
    // A null rectangle is accepted; the test only needs the call to return.
    RectTransformExt::SetPivot(nullptr, engine::Vec2(0));
}

TEST_F(UiUtilitiesTest, APoolHandsOutCopiesOfItsPrototypeAndTakesThemBack) {
    engine::SceneObject* parent = Make("Parent");
    auto* proto = Make("Proto", parent)->AddComponent<engine::ui::Image>();
    Zemra::Meta::Core::Pool::ImagePool pool(proto);
    engine::ui::Image* first = pool.Rent();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, proto);
    EXPECT_EQ(first->Object()->Parent(), parent) << "under the prototype's parent";
    // Return deactivates the object but does not destroy it, so the pointer stays usable and the
    // next Rent can hand it out again.
    pool.Return(first);
    EXPECT_FALSE(first->Object()->ActiveSelf());
    EXPECT_EQ(pool.Rent(), first) << "reused";
    EXPECT_TRUE(first->Object()->ActiveSelf());
}

TEST_F(UiUtilitiesTest, ALabelFollowsAnObservableValue) {
    auto* label = Make("Label")->AddComponent<engine::ui::Text>();
    engine::ReactiveProperty<int> coins{120};
    engine::Disposable d = UiComponentExtensions::SubscribeToText(coins.AsReadOnly(), *label);
    // The current value is written on subscribing, before any change is made.
    EXPECT_EQ(label->GetText(), "120");
    coins.SetValue(1500);
    EXPECT_EQ(label->GetText(), "1500");
    // Ends the link but leaves the text alone, so the label keeps 1500 when the value becomes 7.
    d.Dispose();
    coins.SetValue(7);
    EXPECT_EQ(label->GetText(), "1500");
}

TEST_F(UiUtilitiesTest, TheCurveLayoutSpreadsChildrenEvenlyAlongTheCurve) {
    engine::SceneObject* row = Make("Row");
    auto* layout = row->AddComponent<UICurveLayoutGroup>();
    layout->AnimationCurve() = engine::Curve::Constant(0.5f);  // a straight line across the middle
    layout->SetStepsCount(11);
    std::vector<engine::ui::RectTransform*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(Element("Item", row));
    layout->Arrange(engine::Vec2(1000, 200));
    // Samples reach 10/11 of the width, so the line runs from -500 to about 409.
    EXPECT_NEAR(children[0]->AnchoredPosition().x, -500, 1e-3);
    // The middle child stands halfway along the sampled line, at about -45, not at the centre of
    // the row.
    EXPECT_NEAR(children[1]->AnchoredPosition().x, (-500 + 409.09f) / 2, 0.5);
    EXPECT_NEAR(children[2]->AnchoredPosition().x, 409.09f, 0.5);
    // A curve value of 0.5 is half the height, which is y 0 when measured from the centre.
    EXPECT_NEAR(children[1]->AnchoredPosition().y, 0, 1e-3);
}

}  // namespace framework_ui_testing
