// The framework's popups and loading panel as their templates build them.

#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/ui/panels/PanelCatalog.h"
#include "framework/ui/popups/LoadingPanel.h"
#include "framework/ui/popups/Popups.h"
#include "framework/ui/popups/UILoadingAwaiter.h"

namespace framework_ui_testing {

using namespace Meta::UI::MessageBoards;
using Zemra::Core::UI::UIPanel;

// Builds the popups and the loading panel through the panel manager and checks them from outside,
// by the text and buttons found under "Card/" in their object tree. Popup data carries a message
// and buttons; labels are read back through the helpers, and presses are counted by the actions in
// that data. The loading tests add the awaiter, which holds callbacks while the spinner is on and
// lets them go after a minimum time or when the panel hides. Timing is measured from the frame in
// which a panel is first found, so tests that need the Showing state call ShowPanel and step by
// themselves.
engine::ui::Button* ButtonIn(UIPanel& panel, const char* name) {
    engine::SceneObject* object = panel.Object()->FindPath(std::string("Card/") + name);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}
// A missing button gives an empty string, so the label comparison fails with a readable message. A
// button that exists must have a Text on its Face/Label.
std::string LabelOf(UIPanel& panel, const char* name) {
    engine::SceneObject* object = panel.Object()->FindPath(std::string("Card/") + name + "/Face/Label");
    return object ? object->GetComponent<engine::ui::Text>()->GetText() : "";
}
std::string MessageOf(UIPanel& panel) {
    return panel.Object()->FindPath("Card/Message")->GetComponent<engine::ui::Text>()->GetText();
}

TEST_F(PanelTest, AConfirmButtonIsLabelledByItsTypeOrKeepsItsAuthoredLabel) {
    struct Case {
        UiMessageBoardButtonType type;
        const char* label;
    };
    // None leaves the "OK" written in the template. The Ok type would write "Ok", as the dialogue
    // test shows, so the capitals tell an untouched label from a set one.
    for (const Case& c :
         {Case{UiMessageBoardButtonType::Confirm, "Confirm"}, Case{UiMessageBoardButtonType::None, "OK"},
          Case{UiMessageBoardButtonType::Exit, "Exit"}}) {
        auto data = std::make_shared<ConfirmPopupPanelData>("Saved.", UiMessageBoardButton(c.type, nullptr));
        UIPanel* popup = ShowAndWait(::UIPanels::ConfirmPopupPanel, data);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(LabelOf(*popup, "OkButton"), c.label);
        EXPECT_EQ(MessageOf(*popup), "Saved.");
        Manager().HidePanel(::UIPanels::ConfirmPopupPanel, nullptr, true);
        // The panel has to be untracked before the next case: showing an id that is still shown
        // would only update the old popup, and an update does not change labels.
        ASSERT_TRUE(StepUntil([&] { return !Manager().TryGetPanel(::UIPanels::ConfirmPopupPanel); }));
        Step(2);
    }
}

TEST_F(PanelTest, APopupButtonActsOnlyWhileItsPanelIsShown) {
    int pressed = 0;
    auto data =
        std::make_shared<ConfirmPopupPanelData>("Saved.", UiMessageBoardButton({}, [&] { ++pressed; }));
    // ShowAndWait would return only after the show has finished, and the first press must come
    // while the popup is still Showing.
    Manager().ShowPanel(::UIPanels::ConfirmPopupPanel, data);
    ASSERT_TRUE(StepUntil([&] { return Eng().FindObjectOfType<ConfirmPopupPanel>() != nullptr; }));
    engine::Handle<ConfirmPopupPanel> popup(Eng().FindObjectOfType<ConfirmPopupPanel>());
    ASSERT_EQ(popup->State(), UIPanel::PanelState::Showing);
    ButtonIn(*popup, "OkButton")->Press();
    EXPECT_EQ(pressed, 0) << "not while it shows";
    ASSERT_TRUE(StepUntil([&] { return Manager().IsShow(::UIPanels::ConfirmPopupPanel); }));

    ButtonIn(*popup, "OkButton")->Press();
    EXPECT_EQ(pressed, 1);
    // The test never asks for a hide: the accepted press itself starts it, which is why the popup
    // is Hiding a few frames later.
    Step(3);
    ASSERT_EQ(popup->State(), UIPanel::PanelState::Hiding);
    ButtonIn(*popup, "OkButton")->Press();
    EXPECT_EQ(pressed, 1) << "nor while it hides";
    ASSERT_TRUE(StepUntil([&] { return !popup; }));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Manager().TryGetPanel(::UIPanels::ConfirmPopupPanel), nullptr);
}

TEST_F(PanelTest, UpdatingADialogueChangesItsMessageButNotItsLabels) {
    int confirmed = 0, declined = 0;
    auto data = std::make_shared<DialoguePopupPanelData>(
        "Leave?", UiMessageBoardButton(UiMessageBoardButtonType::Ok, [&] { ++confirmed; }),
        UiMessageBoardButton(UiMessageBoardButtonType::No, [&] { ++declined; }));
    UIPanel* dialogue = ShowAndWait(::UIPanels::DialoguePopupPanel, data);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(LabelOf(*dialogue, "ConfirmButton"), "Ok");
    EXPECT_EQ(LabelOf(*dialogue, "DeclineButton"), "No");
    // An update replaces the data as a whole, buttons included. The labels stay as first set, but
    // a press looks up its action in the current data, so the original counters must stay at 0.
    Manager().UpdatePanel(::UIPanels::DialoguePopupPanel,
                          std::make_shared<DialoguePopupPanelData>("Really leave?", UiMessageBoardButton(),
                                                                   UiMessageBoardButton()));
    Step(2);
    EXPECT_EQ(MessageOf(*dialogue), "Really leave?");
    EXPECT_EQ(LabelOf(*dialogue, "ConfirmButton"), "Ok");
    ButtonIn(*dialogue, "DeclineButton")->Press();
    EXPECT_EQ(declined, 0) << "the updated data's button has no action";
    EXPECT_EQ(confirmed, 0);
}

TEST_F(PanelTest, ANotificationAsksToHideWhenItsLifeTimeHasPassedAndAnUpdateStartsItAgain) {
    auto data = std::make_shared<NotificationPopupPanelData>("Offline.");
    EXPECT_FLOAT_EQ(data->LifeTime(), 2.0f) << "from CoreUIConfig";
    Manager().ShowPanel(::UIPanels::NotificationPopupPanel, data);
    ASSERT_TRUE(StepUntil([&] { return Eng().FindObjectOfType<NotificationPopupPanel>() != nullptr; }));
    engine::Handle<NotificationPopupPanel> popup(Eng().FindObjectOfType<NotificationPopupPanel>());
    const double shownAt = engine::Time::TimeSinceStart();
    // Shorter than the 2 s life time, so the popup is still up when the update arrives.
    StepSeconds(1.5);
    Manager().UpdatePanel(::UIPanels::NotificationPopupPanel,
                          std::make_shared<NotificationPopupPanelData>("Still offline."));
    ASSERT_TRUE(StepUntil([&] { return popup->State() == UIPanel::PanelState::Hiding; }, 400));
    const double hidAt = engine::Time::TimeSinceStart();
    // 1.5 s plus a fresh 2 s gives 3.5 s, with 0.1 s allowed either way. Had the update not
    // restarted the count, the popup would have begun to hide at about 2 s.
    EXPECT_GT(hidAt - shownAt, 3.4) << "1.5 s, then 2 s more after the update";
    EXPECT_LT(hidAt - shownAt, 3.6);
    EXPECT_EQ(MessageOf(*popup), "Still offline.");
}

class LoadingTest : public PanelTest {
protected:
    // The tests rely on the container giving out the same awaiter that the loading panel drives: a
    // callback handed over here must later be run by that panel's progress.
    Modules::Core::UI::UILoadingAwaiter& Awaiter() {
        return *context->Container().Resolve<Modules::Core::UI::UILoadingAwaiter>();
    }
};

TEST_F(LoadingTest, ALoadingPanelHiddenQuicklyNeverShowsItsSpinner) {
    int visuals = 0, called = 0;
    engine::ScopedConnection show = Awaiter().LoadingVisualShow.Subscribe([&] { ++visuals; });
    UIPanel* panel = ShowAndWait(::UIPanels::LoadingPanel);
    ASSERT_NE(panel, nullptr);
    auto* loading = dynamic_cast<LoadingPanel*>(panel);
    // With the spinner not yet on, Wait runs the callback before it returns, so no frame is needed
    // before the check.
    Awaiter().Wait([&] { ++called; });
    EXPECT_EQ(called, 1) << "nothing to wait for yet";
    Manager().HidePanel(::UIPanels::LoadingPanel);
    Step(2);
    EXPECT_FALSE(loading->ShowLoading);
    EXPECT_EQ(visuals, 0);
}

TEST_F(LoadingTest, WaitingCallbacksRunOnceWhenTheSpinnerHasShownLongEnough) {
    int visualsShown = 0, visualsHidden = 0;
    engine::ScopedConnection a = Awaiter().LoadingVisualShow.Subscribe([&] { ++visualsShown; });
    engine::ScopedConnection b = Awaiter().LoadingVisualHide.Subscribe([&] { ++visualsHidden; });
    Manager().ShowPanel(::UIPanels::LoadingPanel);
    ASSERT_TRUE(StepUntil([&] { return Eng().FindObjectOfType<LoadingPanel>() != nullptr; }));
    auto* loading = Eng().FindObjectOfType<LoadingPanel>();
    const double shownAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return loading->ShowLoading; }));
    // One and a half frames either way: the spinner must come on between 0.475 s and 0.525 s.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - shownAt, 0.5, 1.5 / 60) << "the spinner waits half a second";
    std::vector<double> calledAt;
    Awaiter().Wait([&] { calledAt.push_back(engine::Time::TimeSinceStart()); });
    Awaiter().Wait([&] { calledAt.push_back(engine::Time::TimeSinceStart()); });
    // The opposite of a Wait before the spinner: once ShowLoading is set, callbacks are held back.
    EXPECT_TRUE(calledAt.empty());
    // The flag is set at about 0.5 s and the visual event follows at about 0.6 s. This step ends
    // near 0.7 s, past the event but before callbacks may run at 1 s.
    StepSeconds(0.2);
    EXPECT_EQ(visualsShown, 1) << "0.1 s after the spinner";
    ASSERT_TRUE(StepUntil([&] { return calledAt.size() == 2; }));
    EXPECT_GE(calledAt[0] - shownAt, 1.0 - 1e-6) << "no earlier than 1 s after the panel began to show";
    Manager().HidePanel(::UIPanels::LoadingPanel);
    // Callbacks are also run by a hide, so this gives the two that were already called a chance to
    // be called again by mistake.
    StepSeconds(0.5);
    EXPECT_EQ(calledAt.size(), 2u) << "each callback once";
    EXPECT_EQ(visualsHidden, 1);
}

TEST_F(LoadingTest, CallbacksStillWaitingWhenTheLoadingPanelHidesAreCalledThen) {
    Manager().ShowPanel(::UIPanels::LoadingPanel);
    ASSERT_TRUE(StepUntil([&] {
        // Null until the template has been built, so the pointer is tested before the flag is
        // read.
        auto* p = Eng().FindObjectOfType<LoadingPanel>();
        return p && p->ShowLoading;
    }));
    int called = 0;
    Awaiter().Wait([&] { ++called; });
    Manager().HidePanel(::UIPanels::LoadingPanel, nullptr, true);
    // One frame after the hide is still well short of the 1 s minimum, so only the hide can have
    // released the callback.
    Step();
    EXPECT_EQ(called, 1) << "not left waiting for a panel that is gone";
    // Goes past the time at which the callback would normally have run, to show that no second
    // call was left pending.
    StepSeconds(1);
    EXPECT_EQ(called, 1);
}

}  // namespace framework_ui_testing
