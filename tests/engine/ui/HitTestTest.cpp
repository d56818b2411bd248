// Which element a tap reaches: the topmost raycast target, then the first handler on it or above it.

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ui_test {
namespace {

// Each test starts with a canvas that holds a tappable surface, and on it a button of 200 x 100
// centred at (360, 640). The button is a child of the surface, so a tap it does not stop can land
// on the surface.
class HitTest : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        surface = MakeSurface("Surface", canvas);
        button = MakeButton("Button", surface->Object());
        Step();
    }
    SceneObject* canvas = nullptr;
    Surface* surface = nullptr;
    Button* button = nullptr;
};

// The surface is the button's parent and could handle the event, but the search for a handler ends
// at the button, the nearest one.
TEST_F(HitTest, ButtonAboveSurfaceTakesTheTapAndTheSurfaceGetsNothing) {
    Tap(Centre());
    EXPECT_EQ(clicks_, std::vector<std::string>{"Button"});
    EXPECT_TRUE(surface->downs.empty());
    EXPECT_EQ(surface->ups, 0);
}

TEST_F(HitTest, TapBesideTheButtonReachesTheSurfaceWithItsPosition) {
    Tap({100, 1100});
    EXPECT_TRUE(clicks_.empty());
    ASSERT_EQ(surface->downs.size(), 1u);
    EXPECT_EQ(surface->downs[0].position, Vec2(100, 1100));
    EXPECT_EQ(surface->downs[0].hit, surface->Object());
    EXPECT_EQ(surface->ups, 1);
}

// Both taps on opposite corners count. Each miss is one pixel off on one axis alone: x 259 is left
// of 260, and y 691 is above 690. The misses land on the surface.
TEST_F(HitTest, ButtonEdgesAreInclusiveAndOnePixelOutsideMisses) {
    // The button spans x 260..460, y 590..690.
    Tap({260, 590});
    Tap({460, 690});
    EXPECT_EQ(clicks_.size(), 2u);
    Tap({259, 640});
    Tap({360, 691});
    EXPECT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(surface->downs.size(), 2u);
}

// The cover lies over the button and the surface, so each gets a tap of its own to show that it
// can still be reached.
TEST_F(HitTest, TransparentCoverThatIsNotARaycastTargetBlocksNothing) {
    SceneObject* cover = MakeFull("Cover", canvas);
    AddImage(cover, {0, 0, 0, 0}, /*raycastTarget=*/false);
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 1u);
    Tap({100, 100});
    EXPECT_EQ(surface->downs.size(), 1u);
}

// Being a target does not depend on the colour: with an alpha of 0 the cover still takes the ray,
// and since it has no handler the taps end there.
TEST_F(HitTest, FullyTransparentRaycastTargetStillBlocks) {
    SceneObject* cover = MakeFull("Cover", canvas);
    AddImage(cover, {1, 1, 1, 0});
    Tap(Centre());
    Tap({100, 100});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(surface->downs.empty());
    EXPECT_EQ(Eng().FindObject("Cover"), UiSystem::For(Eng()).Raycast(Centre()));
}

// The overlay is made after the fixture's canvas, so its first win could be due to either rule.
// Dropping its order to -1 puts it underneath although it is still the newer one, which leaves the
// sorting order as the deciding rule.
TEST_F(HitTest, HigherSortingOrderIsHitFirstWhateverTheCreationOrder) {
    SceneObject* top = MakeCanvas("Overlay", 5);
    Surface* overlay = MakeSurface("OverlaySurface", top);
    Tap(Centre());
    EXPECT_EQ(overlay->downs.size(), 1u);
    EXPECT_TRUE(clicks_.empty());

    top->GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(Centre());
    EXPECT_EQ(overlay->downs.size(), 1u);
    EXPECT_EQ(clicks_.size(), 1u);
}

// With both orders at 0 the later canvas is on top, which matches the drawing order, where later
// items cover earlier ones.
TEST_F(HitTest, EqualSortingOrdersFollowHierarchyOrder) {
    SceneObject* later = MakeCanvas("Later", 0);
    Surface* laterSurface = MakeSurface("LaterSurface", later);
    Tap(Centre());
    EXPECT_EQ(laterSurface->downs.size(), 1u);
    EXPECT_TRUE(clicks_.empty());
}

// The button keeps absorbing the tap while it refuses it, so a disabled button does not leak taps
// to what lies behind it. Press reports the refusal by returning false.
TEST_F(HitTest, NonInteractableGroupRefusesClicksButStillBlocksTheSurface) {
    auto* group = button->Object()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(surface->downs.empty());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(TestInput::Press(*button));

    group->SetInteractable(true);
    EXPECT_TRUE(TestInput::Press(*button));
}

// The group on the surface reaches the button through the hierarchy. A second group on the button
// that ignores its parents cuts this off, and its own default lets the button interact.
TEST_F(HitTest, GroupOnAnAncestorAppliesToTheSubtreeUnlessIgnored) {
    auto* group = surface->Object()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    auto* own = button->Object()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
}

// The overlay would win on its order of 5, but the group on its canvas takes the whole subtree out
// of the raycast.
TEST_F(HitTest, GroupThatDoesNotBlockRaycastsLetsTapsThroughToTheLayerBelow) {
    SceneObject* top = MakeCanvas("Overlay", 5);
    Surface* overlay = MakeSurface("OverlaySurface", top);
    auto* group = top->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap(Centre());
    EXPECT_TRUE(overlay->downs.empty());
    EXPECT_EQ(clicks_.size(), 1u);
}

// The alpha of 0 applies to the button too, as it is below the surface, yet it is still clicked:
// alpha affects drawing, not hits.
TEST_F(HitTest, TransparentGroupStillBlocksWhileItBlocksRaycasts) {
    auto* group = surface->Object()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(HitTest, NonInteractableButtonStillKeepsItsTapFromTheSurface) {
    button->SetInteractable(false);
    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(surface->downs.empty());
}

// Two ways to drop out of the raycast. First the whole button object is inactive; then it is
// active again, but its image is disabled, which leaves the ray nothing to hit although the Button
// component is still there.
TEST_F(HitTest, InactiveOrDisabledElementsAreNotHit) {
    button->Object()->SetActive(false);
    Tap(Centre());
    EXPECT_EQ(surface->downs.size(), 1u);
    EXPECT_FALSE(TestInput::Press(*button));

    button->Object()->SetActive(true);
    button->Object()->GetComponent<Image>()->SetEnabled(false);
    Tap(Centre());
    EXPECT_EQ(surface->downs.size(), 2u);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(HitTest, InactiveOrDisabledCanvasTakesNothing) {
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    Tap(Centre());
    // The canvas is enabled again first, so that the second tap meets an inactive object with an
    // enabled component.
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    canvas->SetActive(false);
    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(surface->downs.empty());
    EXPECT_EQ(UiSystem::For(Eng()).Raycast(Centre()), nullptr);
}

// The label is the topmost target but has no handler, so the event climbs to its parent, the
// button.
TEST_F(HitTest, TapOnAButtonLabelClicksTheButton) {
    SceneObject* label = MakeFull("Label", button->Object());
    auto* text = label->AddComponent<Text>();
    text->SetText("PLAY");
    Tap(Centre());
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_TRUE(surface->downs.empty());
}

// Down and up are queued together and handled in order within one frame. The first pair starts on
// the button and ends beside it, which must also leave it unpressed; the second pair runs the
// other way round.
TEST_F(HitTest, ClickNeedsDownAndUpOnTheSameElement) {
    TestInput::QueueDown(Eng(), Centre());
    TestInput::QueueUp(Eng(), {100, 100});
    Step();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(button->IsPressed());

    TestInput::QueueDown(Eng(), {100, 100});
    TestInput::QueueUp(Eng(), Centre());
    Step();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(surface->downs.size(), 1u);
    EXPECT_EQ(surface->ups, 1);  // the up goes to the element that took the down
}

// The second pointer's tap is nested inside the first one's. With one shared pressed element, the
// down on the surface would replace the button and its click would be lost.
TEST_F(HitTest, PointersAreTrackedSeparately) {
    TestInput::QueueDown(Eng(), Centre(), 0);
    TestInput::QueueDown(Eng(), {100, 100}, 1);
    TestInput::QueueUp(Eng(), {100, 100}, 1);
    TestInput::QueueUp(Eng(), Centre(), 0);
    Step();
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(surface->downs.size(), 1u);
    EXPECT_EQ(surface->downs[0].pointerId, 1);
}

TEST_F(HitTest, TapsWaitForTheInputPhaseOfTheNextFrame) {
    TestInput::QueueTap(Eng(), Centre());
    EXPECT_TRUE(clicks_.empty());
    Step();
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_TRUE(Eng().Input().Empty());
}

TEST_F(HitTest, TapOnNothingIsReportedAsUnhandled) {
    canvas->SetActive(false);
    std::vector<Vec2> unhandled;
    // The list is declared before the connection, so the connection is dropped first and the
    // callback cannot write to a list that is gone.
    ScopedConnection c = UiSystem::For(Eng()).UnhandledPointerDown.Subscribe(
        [&](const PointerEventData& e) { unhandled.push_back(e.position); });
    Tap({5, 6});
    EXPECT_EQ(unhandled, std::vector<Vec2>{Vec2(5, 6)});
}

// A handler that deactivates its own subtree while the event is delivered.
struct SelfHider : Behaviour, IPointerDownHandler {
    TITAN_CLASS(SelfHider)
public:
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override {
        ++downs;
        // Runs in the middle of the delivery, so the sender must not assume that the element is
        // still active once the handler returns.
        Object()->SetActive(false);
    }
};

// The hider sits on the button's own object. After it turns inactive the click is dropped, and the
// tap is not passed on to the surface either.
TEST_F(HitTest, HandlerThatHidesItselfDuringTheDownGetsNoUpAndNoClick) {
    auto* hider = button->Object()->AddComponent<SelfHider>();
    Tap(Centre());
    EXPECT_EQ(hider->downs, 1);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_TRUE(surface->downs.empty());
}

TEST_F(HitTest, HandlerOnADestroyedElementIsNotCalled) {
    Eng().Destroy(button->Object());
    // A frame passes so that the destruction is complete before the tap; the tap then falls
    // through to the surface.
    Step();
    Tap(Centre());
    EXPECT_EQ(surface->downs.size(), 1u);
}

// Notes the frame of each update, to place the pointer handlers in the frame.
struct UpdateProbe : Behaviour {
    TITAN_CLASS(UpdateProbe)
public:
    std::vector<std::string>* journal = nullptr;
    void OnUpdate() override { journal->push_back("update"); }
};

TEST_F(HitTest, TapsAreDeliveredBeforeTheUpdatesOfTheirFrame) {
    std::vector<std::string> journal;
    Make("Probe")->AddComponent<UpdateProbe>()->journal = &journal;
    ScopedConnection c = button->OnClick.Subscribe([&] { journal.push_back("click"); });
    // Runs the probe once and drops that entry, so the journal covers just the frame of the tap.
    // TapCenter runs that frame itself, as no Step follows it.
    Step();
    journal.clear();
    ASSERT_TRUE(TestInput::TapCenter(Eng(), *button->Object()->GetComponent<RectTransform>()));
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "update"}));
}

// The canvas object has no graphic of its own and is not in the list. The child comes before its
// parent, the reverse of the drawing order.
TEST_F(HitTest, RaycastAllListsTargetsTopmostFirst) {
    auto hits = UiSystem::For(Eng()).RaycastAll(Centre());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], button->Object());
    EXPECT_EQ(hits[1], surface->Object());
    EXPECT_TRUE(UiSystem::For(Eng()).IsPointerOverUi(Centre()));
}

// The turned area spans x 310..410 and y 540..740. The tap at x 450 would hit the unturned button
// but misses now, and the tap at y 730 would miss the unturned one but hits.
TEST_F(HitTest, RotatedElementIsHitOnlyInsideItsTurnedRectangle) {
    // Turned a quarter: the 200 x 100 button becomes 100 wide and 200 tall.
    button->Object()->GetComponent<RectTransform>()->SetRotation(90);
    Tap({360 + 90, 640});
    EXPECT_TRUE(clicks_.empty());
    Tap({360, 640 + 90});
    EXPECT_EQ(clicks_.size(), 1u);
}

// A width scale of 0 collapses the button onto the line x = 360, which the tap hits exactly.
// Inclusive edges alone would count that as a hit, so a flattened element has to be ruled out
// separately.
TEST_F(HitTest, ZeroScaleElementIsNeverHit) {
    button->Object()->GetComponent<RectTransform>()->SetLocalScale(Vec3(0, 1, 1));
    Tap(Centre());
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(surface->downs.size(), 1u);
}

}  // namespace
}  // namespace ui_test
