// Tracking authorisation: only iOS has the step; it completes in the frame it starts; the system's answer
// is logged and reported; elsewhere the wrapper says the platform is not supported.

#include <gtest/gtest.h>

#include "PrivacyFixture.h"
#include "engine/platform/Preferences.h"
#include "privacy/tracking/AppTrackingTransparency.h"
#include "privacy/tracking/IdfaController.h"
#include "privacy/tracking/IdfaInstaller.h"
#include "privacy/tracking/IdfaWaiter.h"

namespace privacy_testing {

using Zemra::Modules::Idfa::AppTrackingTransparency;
using Zemra::Modules::Idfa::IdfaController;
using Zemra::Modules::Idfa::IdfaInstaller;
using Zemra::Modules::Idfa::IdfaWaiter;
using Status = AppTrackingTransparency::AuthorizationStatus;

// Runs the tracking step from installer to report: the installer binds a waiter into a fresh
// scope, the waiter's command makes the controller ask, and a later Step brings the answer to the
// log and to analytics. Each test sets the platform first, because what is bound and what the
// wrapper does both depend on it. That a prompt was shown is kept in the preferences, so it
// carries over from one controller to the next.
class TrackingTest : public PrivacyTest {};

TEST_F(TrackingTest, OnlyIosHasTheStep) {
    for (const char* platformName : {"android", "linux"}) {
        SCOPED_TRACE(platformName);
        UsePlatform({{"platform", platformName}});
        engine::di::Container& scope = NewScope();
        IdfaInstaller().InstallBindings(scope);
        // With neither a waiter nor a controller in the scope, start-up on these platforms has no
        // tracking step to wait for.
        EXPECT_TRUE(scope.ResolveAll<Zemra::Core::IWaiter>().empty());
        EXPECT_FALSE(scope.HasBinding<IdfaController>());
    }
}

TEST_F(TrackingTest, OnIosTheWaiterCompletesInTheFrameItStartsAndThePromptIsAskedOnce) {
    UsePlatform({{"platform", "ios"}, {"att.answer", "authorized"}});
    engine::di::Container& scope = NewScope();
    IdfaInstaller().InstallBindings(scope);
    auto waiters = scope.ResolveAll<Zemra::Core::IWaiter>();
    ASSERT_EQ(waiters.size(), 1u);
    // The scope hands out the interface, so the cast proves the concrete type, and the assertion
    // after it stops the test before a null is used.
    auto* waiter = dynamic_cast<IdfaWaiter*>(waiters.front().get());
    ASSERT_TRUE(waiter);
    // Start-up runs its waiters in ascending order, so -90 falls between the waiters at -100 and
    // -70.
    EXPECT_EQ(waiter->Order(), -90);
    auto command = waiter->GetWaiter();
    command->Execute();
    // Completion is checked before any Step, so start-up is not held up while the user decides.
    EXPECT_TRUE(waiter->IsCompleted()) << "complete inside Execute";
    EXPECT_TRUE(scope.Resolve<IdfaController>()->Completed.Value());
    // The system's answer comes on a later frame, through the main-thread channel.
    EXPECT_EQ(analytics->Count("popup_idfa_allow"), 0u);
    Step();
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_EQ(analytics->Count("popup_idfa_allow"), 1u);
    EXPECT_TRUE(logs_.Contains("IDFA AuthorizationStatus: AUTHORIZED"));
    EXPECT_EQ(AppTrackingTransparency::TrackingAuthorizationStatus(), Status::AUTHORIZED);
    // The flag lives in the preferences and not in the controller, so the new controller below can
    // find it.
    EXPECT_EQ(engine::Prefs().GetInt(IdfaController::SHOWED_KEY, 0), 1);

    // A later run does not ask again.
    IdfaController again;
    // This controller is built by hand, so it gets its analytics here; sharing the recorder means
    // a second prompt would raise the count from 1 to 2.
    again.SetAnalytics(analytics);
    again.ShowRequest();
    // One frame was enough for the answer above, so three give an unwanted one ample time to
    // arrive.
    Step(3);
    EXPECT_TRUE(again.Completed.Value());
    EXPECT_EQ(analytics->Count("popup_idfa_allow"), 1u);
}

TEST_F(TrackingTest, EachAnswerIsLoggedAndOnlyDenyAndAllowAreReported) {
    UsePlatform({{"platform", "ios"}});
    const struct {
        Status status;
        const char* line;
        const char* event;
    } cases[] = {
        {Status::NOT_DETERMINED, "IDFA AuthorizationStatus: NOT_DETERMINED", nullptr},
        {Status::RESTRICTED, "IDFA AuthorizationStatus: RESTRICTED", nullptr},
        {Status::DENIED, "IDFA AuthorizationStatus: DENIED", "popup_idfa_deny"},
        {Status::AUTHORIZED, "IDFA AuthorizationStatus: AUTHORIZED", "popup_idfa_allow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the AUTHORIZED case would find two events, its own and the one left by
        // DENIED.
        analytics->sent.clear();
        // A new controller for each case keeps Completed from being left true by the case before.
        IdfaController controller;
        controller.SetAnalytics(analytics);
        controller.OnAuthorizationRequestDone(c.status);
        EXPECT_TRUE(controller.Completed.Value());
        EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, c.line));
        if (!c.event) {
            EXPECT_TRUE(analytics->sent.empty());
            // Nothing was sent for this answer, so the checks below would index an empty list.
            continue;
        }
        ASSERT_EQ(analytics->sent.size(), 1u);
        EXPECT_EQ(analytics->sent[0].name, c.event);
        EXPECT_TRUE(analytics->sent[0].trackDefaultParams);
        EXPECT_EQ(analytics->sent[0].params, (Zemra::Privacy::EventParams{{"popup_type", "native"}}));
    }
}

TEST_F(TrackingTest, OutsideIosTheWrapperReportsNotDeterminedAndDoesNothing) {
    for (const auto& [setting, name] : {std::pair{"linux", "Linux"}, std::pair{"android", "Android"}}) {
        // The configured status says authorized on purpose: the wrapper has to answer from the
        // platform and ignore it.
        UsePlatform({{"platform", setting}, {"att.status", "authorized"}});
        EXPECT_EQ(AppTrackingTransparency::TrackingAuthorizationStatus(), Status::NOT_DETERMINED);
        AppTrackingTransparency::RequestTrackingAuthorization();
        AppTrackingTransparency::RegisterAppForAdNetworkAttribution();
        AppTrackingTransparency::UpdateConversionValue(3);
        Step(2);
        EXPECT_TRUE(logs_.Contains(std::string("Platform '") + name + "' not supported"));
        EXPECT_EQ(AppTrackingTransparency::IdentifierForAdvertising(),
                  "00000000-0000-0000-0000-000000000000");
    }
    EXPECT_FALSE(engine::Data().Exists("journal/att.jsonl")) << "the system was never called";
}

}  // namespace privacy_testing
