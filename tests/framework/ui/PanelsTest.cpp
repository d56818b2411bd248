// The panel manager's requests by id: repeated and contradictory ones, layers by sort order, changes,
// templates that fail, the lifecycle's staged subscriptions and the animation routine's timing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/core/Time.h"
#include "framework/ui/panels/PanelCatalog.h"

namespace framework_ui_testing {

using namespace Zemra::Core::UI;

// Drives the panel manager by panel id and checks what comes back: events, command results,
// tracked panels and layers. Loading and animation take frames, so a request is followed by Step
// or StepUntil before its outcome is read, unless the outcome must already hold when the call
// returns. Events turns the manager's three announcements into "verb id" strings in arrival order,
// so one vector shows both what was announced and how often. Its callbacks capture this, so an
// Events object must stay where it was built and has to exist before the request it observes.
struct Events {
    std::vector<std::string> seen;
    // Declared after seen, so it is destroyed first: the callbacks that write to seen are released
    // before the vector goes.
    std::vector<engine::ScopedConnection> connections;
    explicit Events(UIManager& m) {
        connections.emplace_back(
            m.EventPanelShow.Subscribe([this](const std::string& id) { seen.push_back("show " + id); }));
        connections.emplace_back(
            m.EventPanelHide.Subscribe([this](const std::string& id) { seen.push_back("hide " + id); }));
        connections.emplace_back(
            m.EventPanelChange.Subscribe([this](const std::string& id) { seen.push_back("change " + id); }));
    }
};

TEST_F(PanelTest, TwoShowsInOneFrameMakeOneCommandAndOnlyTheFirstActionRuns) {
    Events events(Manager());
    int first = 0, second = 0;
    // The two requests differ only in their action. The second gets the first one's command back,
    // and its own action is dropped rather than queued.
    auto a = Manager().ShowPanel(PLAIN, nullptr, nullptr, [&] { ++first; });
    auto b = Manager().ShowPanel(PLAIN, nullptr, nullptr, [&] { ++second; });
    EXPECT_EQ(a, b);
    ASSERT_TRUE(StepUntil([&] { return Manager().IsShow(PLAIN); }));
    // Extra frames after the panel is shown, so that a second action or a second event would have
    // time to appear.
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(events.seen, (std::vector<std::string>{std::string("show ") + PLAIN}));

    // Shown already: the new data is an update, with no event.
    auto update = Manager().ShowPanel(PLAIN, std::make_shared<UIPanelData>());
    // The type of the returned command tells an update from a new show, since ShowPanel serves for
    // both.
    EXPECT_NE(std::dynamic_pointer_cast<UpdatePanelCommand>(update), nullptr);
    Step(2);
    EXPECT_EQ(events.seen.size(), 1u);
    // The first show passed null data, so data found here can only have come from the update.
    EXPECT_NE(Manager().TryGetPanel(PLAIN)->BaseData(), nullptr);
    EXPECT_GT(Manager().TryGetPanel<TestPanel>(PLAIN)->ticks, 0) << "tracked panels tick every frame";
}

TEST_F(PanelTest, AHideBeforeTheTemplateHasLoadedCancelsTheShow) {
    Events events(Manager());
    auto show = Manager().ShowPanel(PLAIN);
    std::vector<bool> results;
    show->AddCompleted([&](Zemra::Core::Commands::ICommand&, bool r) { results.push_back(r); });
    Manager().HidePanel(PLAIN);
    // Read before any frame is stepped: the completion callback has to run inside HidePanel
    // itself.
    EXPECT_EQ(results, (std::vector<bool>{false})) << "cancelled at once";
    Step(10);
    EXPECT_EQ(Manager().TryGetPanel(PLAIN), nullptr);
    EXPECT_EQ(Eng().FindObjectOfType<TestPanel>(true), nullptr) << "no panel was made";
    EXPECT_TRUE(events.seen.empty());
    // A cancelled command must also leave the manager's list of running ones, or a later show of
    // this id could be given the dead command.
    EXPECT_EQ(Manager().CommandsInProgress(), 0u);
}

TEST_F(PanelTest, AShowCancelledInTheMiddleOfItsAnimationUnloadsThePanel) {
    Events events(Manager());
    Manager().ShowPanel(ANIMATED);
    ASSERT_TRUE(StepUntil([&] { return Eng().FindObjectOfType<TestPanel>() != nullptr; }));
    // A handle turns false once its object is destroyed, whereas a raw pointer would dangle; the
    // check after the hide depends on this.
    engine::Handle<TestPanel> panel(Eng().FindObjectOfType<TestPanel>());
    // Five frames of 1/60 s are about 0.08 s, less than the 0.3 s delay of the second animated
    // part, so the show is still under way.
    Step(5);
    ASSERT_EQ(panel->State(), UIPanel::PanelState::Showing);
    EXPECT_EQ(Manager().LayerCount(), 1u);
    // One subject for each stage of subscription. Both values arriving while the panel is still
    // Showing proves both connections exist, which gives the later HasObservers checks their
    // meaning.
    initSource.OnNext(1);
    showSource.OnNext(1);
    EXPECT_EQ(panel->initValues, 1);
    EXPECT_EQ(panel->showValues, 1);

    Manager().HidePanel(ANIMATED);
    Step(2);
    EXPECT_FALSE(panel) << "destroyed by the show's next check";
    EXPECT_EQ(Manager().LayerCount(), 0u) << "its layer went with its only panel";
    EXPECT_FALSE(initSource.HasObservers()) << "everything it followed has ended";
    EXPECT_FALSE(showSource.HasObservers());
    // The show never finished, so it announces nothing, and the hide of a panel that was never
    // shown is silent too.
    EXPECT_TRUE(events.seen.empty());
    EXPECT_FALSE(Manager().IsShow(ANIMATED));
}

TEST_F(PanelTest, SortOrdersGetTheirOwnLayersDrawnInOrder) {
    // The higher order is shown first, so creation order alone could not give the expected layers.
    UIPanel* high = ShowAndWait(PLAIN);     // order 3
    UIPanel* low = ShowAndWait(PLAIN_LOW);  // order 1
    ASSERT_TRUE(high && low);
    EXPECT_EQ(high->Canvas()->SortingOrder(), 3);
    EXPECT_EQ(low->Canvas()->SortingOrder(), 1);
    // rfind gives npos only when the text is absent, so this asks that the layer's name contains
    // its order, not that it ends with it.
    EXPECT_NE(high->Canvas()->Object()->Name().rfind("_3"), std::string::npos);
    EXPECT_NE(low->Canvas()->Object()->Name().rfind("_1"), std::string::npos);
    EXPECT_EQ(Manager().LayerCount(), 2u);
    // Taken before the unload, because the panel pointer must not be used to reach the layer
    // afterwards.
    engine::Handle<engine::SceneObject> layer3(high->Canvas()->Object());
    Manager().UnloadPanel(PLAIN);
    Step(3);
    EXPECT_FALSE(layer3) << "the layer of its only panel is destroyed";
    EXPECT_EQ(Manager().LayerCount(), 1u);
    EXPECT_EQ(Manager().TryGetPanel(PLAIN), nullptr);

    Manager().UnloadPanel(PLAIN);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "cannot unload"))
        << "untracked: a warning, nothing more";
}

TEST_F(PanelTest, ATemplateThatFailsToLoadCompletesTheShowWithFailureAndNamesTheId) {
    for (const char* id : {BROKEN, MISSING}) {
        auto show = Manager().ShowPanel(id);
        std::vector<bool> results;
        show->AddCompleted([&](Zemra::Core::Commands::ICommand&, bool r) { results.push_back(r); });
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 20)) << id;
        EXPECT_EQ(results, (std::vector<bool>{false}));
        EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, id)) << logs_.All();
        // The old command is still held here, so a new one cannot reuse its address: a different
        // pointer means a new attempt.
        EXPECT_NE(Manager().ShowPanel(id), show) << "a later show tries again";
        logs_.Clear();
    }
}

TEST_F(PanelTest, AChangeHidesTheOldPanelOnceTheNewOneHasLoaded) {
    Events events(Manager());
    Manager().ChangePanel(PLAIN, PLAIN_LOW, nullptr);
    Step(5);
    EXPECT_EQ(Eng().FindObjectOfType<TestPanel>(true), nullptr)
        << "the old panel is not shown: nothing happens";

    engine::Handle<UIPanel> old(ShowAndWait(PLAIN));
    bool changed = false;
    Manager().ChangePanel(
        PLAIN, PLAIN_LOW, nullptr, nullptr, [&] { changed = true; }, false);
    ASSERT_TRUE(StepUntil([&] { return changed; }));
    // The change event carries the id of the panel being replaced, not of the one that takes its
    // place.
    EXPECT_EQ(events.seen.back(), std::string("change ") + PLAIN);
    EXPECT_EQ(Manager().TryGetPanel(PLAIN), nullptr);
    EXPECT_EQ(Manager().TryGetPanel(PLAIN_LOW), nullptr) << "the panel a change shows is not tracked";
    StepUntil([&] { return !old; }, 10);
    EXPECT_FALSE(old) << "hidden and destroyed";
}

TEST_F(PanelTest, PanelNamesComeFromTheCatalogues) {
    EXPECT_EQ(Manager().GetPanelNameById(::UIPanels::LoadingPanel), "LoadingPanel");
    // An unknown id gives an empty string and a logged error, so a caller has to be ready for an
    // empty name.
    EXPECT_EQ(Manager().GetPanelNameById("ffffffffffffffffffffffffffffffff"), "");
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error,
                               "Not found PanelName by PanelId ffffffffffffffffffffffffffffffff"));
}

// The animation routine: each part starts after its own delay, the panel is shown once both stand in
// their shown state; the instant flag plays at speed 0 straight to the end.
TEST_F(PanelTest, EachAnimatorStartsAfterItsDelayAndThePanelIsShownWhenAllAre) {
    Manager().ShowPanel(ANIMATED);
    ASSERT_TRUE(StepUntil([&] { return Eng().FindObjectOfType<TestPanel>() != nullptr; }));
    auto* panel = Eng().FindObjectOfType<TestPanel>();
    const double started = engine::Time::TimeSinceStart();
    auto& a = panel->Animators()[0];
    auto& b = panel->Animators()[1];
    Step();
    EXPECT_FALSE(a.Animator()->IsInState(UIPanelAnimator::HIDE_STATE))
        << "the first starts in the show's frame";
    EXPECT_TRUE(b.Animator()->IsInState(UIPanelAnimator::HIDE_STATE));
    StepUntil([&] { return !b.Animator()->IsInState(UIPanelAnimator::HIDE_STATE); });
    // The delay is noticed on a frame boundary, so the start may come up to two frames late:
    // between 0.3 s and about 0.333 s. The 1e-6 absorbs rounding in the summed frame times.
    EXPECT_GE(engine::Time::TimeSinceStart() - started, 0.3 - 1e-6);
    EXPECT_LT(engine::Time::TimeSinceStart() - started, 0.3 + 2.0 / 60);
    EXPECT_EQ(panel->State(), UIPanel::PanelState::Showing);
    ASSERT_TRUE(StepUntil([&] { return panel->State() == UIPanel::PanelState::Show; }));
    EXPECT_TRUE(a.IsShow() && b.IsShow());

    panel->HidePanel(true);
    EXPECT_FLOAT_EQ(a.Animator()->Speed(), 0.0f);
    EXPECT_TRUE(a.Animator()->GetBool("use_instance"));
    ASSERT_TRUE(StepUntil([&] { return panel->State() == UIPanel::PanelState::Hide; }, 5));
    // A configured speed of 0 in an ordinary play comes out as 0.01. Speed 0 is what instant play
    // uses, and at 0 an ordinary animation would not advance.
    a.MutableShowConfig().m_speed = 0;
    a.PlayShow(false);
    EXPECT_FLOAT_EQ(a.Animator()->Speed(), 0.01f);
}

TEST_F(PanelTest, APanelWithoutAnimatorsChangesStateAtOnce) {
    UIPanel* panel = ShowAndWait(PLAIN);
    ASSERT_NE(panel, nullptr);
    panel->HidePanel(false);
    // No frame is stepped between call and check: without animators the state has to change inside
    // the call.
    EXPECT_EQ(panel->State(), UIPanel::PanelState::Hide);
    panel->ShowPanel(false);
    EXPECT_EQ(panel->State(), UIPanel::PanelState::Show);
}

}  // namespace framework_ui_testing
