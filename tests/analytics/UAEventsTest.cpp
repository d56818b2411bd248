// The user-acquisition milestones: what the first start and the next ones send, watched-ad and level
// milestones sent once each, the 24-hour return at start and on resume, a damaged record kept aside
// without sending the install again, and the referral report whatever the bridge does.

#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsWorld.h"
#include "analytics/ua/UAEventsController.h"
#include "engine/platform/Preferences.h"
#include "framework/core/storage/Storage.h"

namespace analytics_testing {

using Zemra::Core::Analytics::UAEventsController;

// Starts the milestone controller again and again over one preferences store and checks what each
// start, resume, watched ad or finished level sends. Start plays one launch: it disposes the old
// controller, wires a new one by hand and runs Initialize, then Init. The preferences, the back
// ends and the ads object outlive the controller, so counts carry over from one start to the next.
// The recorded events add up over a whole test too, so CountOf covers everything sent so far, not
// just the latest start. Tests move time through clock.
class UAEventsTest : public AnalyticsWorld {
protected:
    UAEventsTest() {
        appMetrica = AddBackEnd<AppMetricaAnalyticsManager>();
        appsflyer = AddBackEnd<AppsflyerAnalyticsManager>();
        amplitude = AddBackEnd<AmplitudeAnalyticsManager>();
    }
    void TearDown() override {
        // Disposing takes the controller's parameter filler out of the hub, so it has to happen
        // while the hub is still up.
        Stop();
        AnalyticsWorld::TearDown();
    }
    // One start of the game: a new controller on the same store.
    UAEventsController& Start() {
        // The old controller is disposed before the new one exists, so the hub never holds two
        // session_id fillers from this fixture.
        Stop();
        controller = std::make_shared<UAEventsController>();
        // Each start gets its own Storage object, so what carries over has to come from the saved
        // record and not from memory.
        controller->Storage = std::make_shared<Zemra::Core::Storage>();
        controller->Analytics = ZemraAdsAnalytics::InstancePtr();
        controller->m_ads = ads;
        controller->Initialize();
        controller->Init();
        // The reference is good only until the next Start or Stop, which releases this controller.
        return *controller;
    }
    // Does nothing when no controller is running, so TearDown and Start may follow a test's own
    // Stop.
    void Stop() {
        if (controller)
            controller->Dispose();
        controller.reset();
    }
    // Pauses and continues with no step or clock change in between, so a test sets the time first
    // and then calls this.
    void Resume() {
        Eng().SetPaused(true);
        Eng().SetPaused(false);
    }
    // Milestones are read at AppsFlyer, because the install and the referral report do not go
    // there and would otherwise mix into the lists.
    std::vector<std::string> UAEvents() const { return EventNames("appsflyer"); }
    size_t CountOf(const std::string& service, const std::string& name) const {
        const auto names = EventNames(service);
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }

    // Shared by all controllers of a test, so an ad raised after a restart reaches the current
    // one.
    std::shared_ptr<FakeAdsEvents> ads = std::make_shared<FakeAdsEvents>();
    std::shared_ptr<UAEventsController> controller;
};

TEST_F(UAEventsTest, TheFirstStartSendsTheInstallWithItsReferralText) {
    // The escaped quotes inside the text would expose any wrong escaping on the way to Amplitude.
    const std::string details = R"({"install_referrer":"utm_source=ads&utm_campaign=\"spring\"","n":1})";
    services::installreferrer::InstallReferrerPlatform::Instance().GetScript().details = details;
    Start();
    EXPECT_EQ(UAEvents(), (std::vector<std::string>{"sessions_start_1", "day_1_session"}));
    EXPECT_EQ(EventNames("appmetrica"), std::vector<std::string>{"bi_install"}) << "the install goes Default";
    const auto install = Calls("amplitude", "log_event");
    // Only the install has gone out so far; the referral report needs the steps further down.
    ASSERT_EQ(install.size(), 1u);
    const std::string deviceId = services::appsflyer::AppsFlyerSdk::Instance().GetAppsFlyerId();
    // The whole object is compared as text, so one extra parameter, session_id for instance, fails
    // the test.
    EXPECT_EQ(install[0]["args"]["parameters"].dump(),
              R"({"appsflyer_device_id":")" + services::RedactId(deviceId) + R"("})")
        << "no default parameters";

    Step(5);
    EXPECT_EQ(EventNames("amplitude"), (std::vector<std::string>{"bi_install", "bi_install_aso"}));
    EXPECT_EQ(CountOf("appmetrica", "bi_install_aso"), 0u) << "the referral goes to Amplitude only";
    const auto aso = Calls("amplitude", "log_event").back()["args"]["parameters"];
    EXPECT_EQ(aso["store_ad_json"], details) << "the referral text unchanged";
    EXPECT_EQ(aso["appsflyer_device_id"], services::RedactId(deviceId));

    const std::string stored = engine::Prefs().GetString(UAEventsController::SavePath);
    // This searches the raw saved text, so it depends on the space after the colon and on the
    // fixture's clock starting at 10:00 on 10 March 2024.
    EXPECT_NE(stored.find(R"("m_firstLaunch": "2024-03-10T10:00:00Z")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("m_sessionsCount": 1)"), std::string::npos) << stored;
}

TEST_F(UAEventsTest, StartsTwoToFourSendOnlyTheThirdSessionsMilestone) {
    Start();
    struct Case {
        int start;
        std::vector<std::string> sent;
    } cases[] = {{2, {}}, {3, {"sessions_start_3"}}, {4, {}}, {5, {"sessions_start_5"}}};
    for (const Case& c : cases) {
        // Marks where this start's events begin. After the first start AppsFlyer has two names, so
        // start 2 is compared from index 2 on, and nothing may follow.
        const size_t before = UAEvents().size();
        clock->AdvanceSeconds(60);  // the same day: no first session of a day
        Start();
        const auto all = UAEvents();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.sent)
            << "start " << c.start;
        EXPECT_EQ(controller->Data().m_sessionsCount, c.start);
    }
    EXPECT_EQ(CountOf("appmetrica", "bi_install"), 1u) << "the install once";
}

TEST_F(UAEventsTest, EveryEventWithDefaultsCarriesTheNumberOfStarts) {
    Start();
    Start();
    Start();
    Hub().CustomEvent("probe", nullptr, AnalyticsType::Appsflyer, true);
    // Three starts give the text "3", not a number. After Stop the hub still delivers events, but
    // without this value.
    EXPECT_EQ(Calls("appsflyer", "send_event").back()["args"]["values"]["session_id"], "3");
    Stop();
    Hub().CustomEvent("after_dispose", nullptr, AnalyticsType::Appsflyer, true);
    EXPECT_FALSE(Calls("appsflyer", "send_event").back()["args"]["values"].contains("session_id"))
        << "Dispose removes the filler";
}

TEST_F(UAEventsTest, TenWatchedAdsOfAnyMixGiveOneMilestone) {
    Start();
    // Passes 0, 3, 6 and 9 close an interstitial and the other six give a reward, so both kinds
    // must feed one counter to reach 10.
    for (int i = 0; i < 10; ++i)
        (i % 3 == 0 ? ads->interstitialClosed : ads->rewarded).Raise();
    EXPECT_EQ(CountOf("appsflyer", "ad_performed_inter_10"), 1u);
    // 10 and 19 make 29. The click must leave it there, and the interstitial closed afterwards is
    // the 30th.
    for (int i = 0; i < 19; ++i)
        ads->rewarded.Raise();
    ads->rewardedClicked.Raise();  // a click is no watched ad
    EXPECT_EQ(CountOf("appsflyer", "ad_performed_inter_10"), 1u);
    EXPECT_EQ(CountOf("appsflyer", "ad_performed_inter_30"), 0u);
    ads->interstitialClosed.Raise();
    EXPECT_EQ(CountOf("appsflyer", "ad_performed_inter_30"), 1u);
    Start();
    EXPECT_EQ(controller->Data().m_watchedAdsCount, 30) << "kept across starts";
}

TEST_F(UAEventsTest, TheDayOneReturnComesAtTwentyFourHoursOnResumeAndOnce) {
    Start();
    // This is 86399 seconds, one short of a day. The single second added next makes exactly 86400,
    // which already counts as a return.
    clock->AdvanceSeconds(23 * 3600 + 59 * 60 + 59);
    Resume();
    EXPECT_EQ(CountOf("appsflyer", "day_1_retention"), 0u) << "23:59:59 after the first launch";
    clock->AdvanceSeconds(1);
    Resume();
    EXPECT_EQ(CountOf("appsflyer", "day_1_retention"), 1u) << "24:00:00 after the first launch";
    clock->AdvanceSeconds(3600);
    Resume();
    Start();
    EXPECT_EQ(CountOf("appsflyer", "day_1_retention"), 1u) << "never again";
}

TEST_F(UAEventsTest, TheDayOneReturnIsAlsoCheckedAtStart) {
    Start();
    // No controller runs while the clock moves, so the return can only be found by the next Start.
    Stop();
    // From 10:00 on 10 March this leads to 16:00 on 11 March: past 24 hours and also on a new
    // date, hence both events.
    clock->AdvanceSeconds(30 * 3600);
    Start();
    EXPECT_EQ(CountOf("appsflyer", "day_1_retention"), 1u);
    EXPECT_EQ(CountOf("appsflyer", "day_1_session"), 2u) << "a new calendar day";
}

TEST_F(UAEventsTest, LevelMilestonesOnlyAtTheirLevelsAndAJumpSendsThoseItPassed) {
    Start();
    // Going on to 61 shows that nothing is sent just after the last milestone at 60.
    for (int level = 1; level <= 61; ++level)
        controller->OnLevelComplete(level);
    std::vector<std::string> levels;
    // The list also holds the events of the start itself, so only level names are kept.
    for (const auto& name : UAEvents())
        if (name.starts_with("level_"))
            levels.push_back(name);
    EXPECT_EQ(levels,
              (std::vector<std::string>{"level_1_finished", "level_3_finished", "level_7_finished",
                                        "level_14_finished", "level_30_finished", "level_60_finished"}));
    controller->OnLevelComplete(3);
    Start();
    // A new controller is told of level 60 again, so only the saved record can hold the event
    // back.
    controller->OnLevelComplete(60);
    EXPECT_EQ(CountOf("appsflyer", "level_60_finished"), 1u) << "each once, across starts";
}

TEST_F(UAEventsTest, ALevelJumpSendsEveryMilestoneItPassed) {
    Start();
    // Level 8 lies past 1, 3 and 7 but before 14. Comparing the last three names skips the start's
    // own events and checks the rising order.
    controller->OnLevelComplete(8);
    const auto all = UAEvents();
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"level_1_finished", "level_3_finished", "level_7_finished"}));
}

TEST_F(UAEventsTest, AnUnreadableRecordIsKeptAsideAndTheInstallIsNotSentAgain) {
    // Four kinds of damage: text that is not JSON, a date that is no date, a text in place of a
    // number, and a negative count.
    for (const std::string broken :
         {std::string("{broken"), std::string(R"({"m_firstLaunch": "yesterday", "m_sessionsCount": 9})"),
          std::string(R"({"m_sessionsCount": "many"})"), std::string(R"({"m_sessionsCount": -4})")}) {
        engine::Prefs().SetString(UAEventsController::SavePath, broken);
        Start();
        EXPECT_EQ(engine::Prefs().GetString(UAEventsController::UNREADABLE_KEY), broken);
        EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "cannot be read")) << broken;
        EXPECT_EQ(controller->Data().m_sessionsCount, 1) << broken;
        EXPECT_EQ(controller->Data().m_firstLaunch, services::CalendarMoment::UtcNow())
            << "the first launch is now, so the day-one return does not fire at once";
        // Cleared so that the next round cannot pass on this round's error line.
        logs_.Clear();
    }
    // Counted over all four starts, each of which had a session count of 1 and still must not look
    // like an install.
    EXPECT_EQ(CountOf("appmetrica", "bi_install"), 0u);
    EXPECT_EQ(CountOf("appsflyer", "day_1_retention"), 0u);
    Step(5);
    EXPECT_EQ(CountOf("amplitude", "bi_install_aso"), 0u);
    Start();
    EXPECT_EQ(controller->Data().m_sessionsCount, 2) << "the fresh record was saved";
}

TEST_F(UAEventsTest, TheReferralReportWhateverTheBridgeDoes) {
    using services::installreferrer::AnswerMode;
    struct Case {
        AnswerMode mode;
        size_t reports;
    } cases[] = {{AnswerMode::Once, 1}, {AnswerMode::Never, 0}, {AnswerMode::Twice, 1}};
    for (const Case& c : cases) {
        // With the preferences emptied, each case is a first launch.
        engine::Prefs().DeleteAll();
        // The reset comes before the answer mode is set, so that the mode chosen here is the one
        // in force at Start.
        testing_support::ResetStandIns();
        services::installreferrer::InstallReferrerPlatform::Instance().GetScript().answer = c.mode;
        Start();
        Step(10);
        EXPECT_EQ(CountOf("amplitude", "bi_install_aso"), c.reports) << static_cast<int>(c.mode);
        // Removes the recorded Amplitude calls so that each case counts from zero; otherwise the
        // reports of earlier cases would be added in.
        engine::Data().Delete("journal/amplitude.jsonl");
    }
    // The second answer leaves a warning, while the table above shows that it adds no second
    // report.
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "answered a request twice"));
}

}  // namespace analytics_testing
