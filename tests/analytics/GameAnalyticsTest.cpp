// The game's analytics front: events wait for Initialize and go out in order, events without parameters
// go Default with the default parameters, logging can be off without losing events, the day-retention
// events follow whole days counted at noon, and the ad counters feed the show events.

#include <gtest/gtest.h>

#include "AnalyticsWorld.h"
#include "analytics/game/GameAnalyticsController.h"
#include "framework/core/utils/MIServiceLocator.h"

namespace analytics_testing {

using game::GameAnalyticsController;

// Runs the controller against the hub with two back ends, chosen so that the routing shows:
// Default events appear in the appmetrica journal and UA events in the appsflyer one. The
// constructor also binds the hub as IAnalytics and injects the locator, before any test makes a
// controller. Events then pass from the controller through the hub, where session_id is added, to
// the journals that the tests read. The retention test moves the clock with SetLocalTime, and the
// ad counters are read back from the saved preference cells.
class GameAnalyticsTest : public AnalyticsWorld {
protected:
    GameAnalyticsTest() {
        appMetrica = AddBackEnd<AppMetricaAnalyticsManager>();
        appsflyer = AddBackEnd<AppsflyerAnalyticsManager>();
        container.Bind<IAnalytics>().FromInstance(ZemraAdsAnalytics::InstancePtr());
        Make("Locator")->AddComponent<Zemra::Core::MIServiceLocator>()->Inject(container);
        Hub().ParametersFiller().Add([](AnalyticsParameters p) {
            p.Set("session_id", 2);
            return p;
        });
    }
    GameAnalyticsController* MakeController() {
        return Make("GameAnalytics")->AddComponent<GameAnalyticsController>();
    }
    // Local wall time of the day of the start (one hour east of UTC).
    void SetLocalTime(int dayOffset, int hour, int minute = 0) {
        // The start is shifted to local time before it is split into a date, so that day offsets
        // count from the local calendar day.
        const auto start = services::ToCivil(testing_support::kStartUtcMillis +
                                             testing_support::kLocalOffsetSeconds * 1000LL);
        const int64_t local = services::FromCivil(start.year, start.month, start.day, hour, minute) +
                              int64_t{dayOffset} * 86400000LL;
        // Shifts back to UTC for the clock. SetLocalTime(1, 9) means 09:00 local on the day after
        // the start, so the clock is set to 08:00 UTC.
        clock->Set(local - testing_support::kLocalOffsetSeconds * 1000LL);
    }

    engine::di::Container container;
};

TEST_F(GameAnalyticsTest, TheControllerIsTheFlowsAnalyticsAndEventsWaitForInitialize) {
    GameAnalyticsController* controller = MakeController();
    // Checked without a Step: adding the component is enough for the flow to use it.
    ASSERT_EQ(&game::FlowServices::Analytics(), static_cast<game::IGameAnalytics*>(controller));
    auto& flow = game::FlowServices::Analytics();
    flow.SendEvent("game_complete_load", {{"level_number", 1}, {"sublevel_id", 1}, {"coins", 0.0f}}, false,
                   game::AnalyticsTargets::Default, true);
    flow.SendEvent("level_1_finished", {{"level_number", 1}}, true, game::AnalyticsTargets::UA, true);
    flow.SendEvent("game_start_level", {{"level_number", 2}}, false, game::AnalyticsTargets::Default, true);
    EXPECT_TRUE(EventNames("appmetrica").empty()) << "no hub before Initialize";
    EXPECT_EQ(controller->WaitingEvents(), 3u);

    flow.Initialize();
    EXPECT_EQ(EventNames("appmetrica"), (std::vector<std::string>{"game_complete_load", "game_start_level"}));
    EXPECT_EQ(EventNames("appsflyer"), std::vector<std::string>{"level_1_finished"});
    // session_id comes last because the defaults follow the event's own parameters. coins stays a
    // float and prints as 0.0.
    EXPECT_EQ(Calls("appmetrica", "report_event")[0]["args"]["parameters"].dump(),
              R"({"level_number":1,"sublevel_id":1,"coins":0.0,"session_id":2})");
    flow.SendEvent("after", {{"n", 1}}, false, game::AnalyticsTargets::Default, true);
    EXPECT_EQ(EventNames("appmetrica").back(), "after") << "straight through once initialised";

    engine::Destroy(controller->Object());
    Step();
    EXPECT_NE(&game::FlowServices::Analytics(), static_cast<game::IGameAnalytics*>(controller))
        << "a destroyed front is no longer the flow's";
}

TEST_F(GameAnalyticsTest, AnEventWithoutParametersGoesDefaultWithTheDefaults) {
    GameAnalyticsController* controller = MakeController();
    controller->Initialize();
    // Asks for UA and, with the closing false, for no defaults. The null parameters override both:
    // the event goes Default and carries session_id.
    controller->SendEvent("bare", nullptr, false, AnalyticsType::UA, false);
    EXPECT_TRUE(EventNames("appsflyer").empty()) << "the routing asked for is replaced";
    EXPECT_EQ(Calls("appmetrica", "report_event").back()["args"]["parameters"].dump(), R"({"session_id":2})");
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Log Event: bare"));
}

TEST_F(GameAnalyticsTest, LoggingOffStillSends) {
    GameAnalyticsController* controller = MakeController();
    controller->Initialize();
    AnalyticsParameters parameters{{"item_name", std::string("Health")}, {"upgrade_level", 3}};
    controller->SendEvent("game_upgrade_item", &parameters);
    // The format is exact: each parameter takes a line of its own, with a space before the line
    // break.
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info,
                               "Log Event: game_upgrade_item\nitem_name : Health \nupgrade_level : 3 \n"));
    // The first send has logged already, and the checks below look for absence.
    logs_.Clear();
    controller->SetLogEvents(false);
    controller->SendEvent("game_upgrade_item", &parameters);
    // Without an amplitude controller SetUserProperty would log nothing anyway, and checking its
    // silence would prove nothing.
    controller->SetAmplitude(Make("Amplitude")->AddComponent<game::AmplitudeController>());
    controller->SetUserProperty("Level_count", 3);
    EXPECT_FALSE(logs_.Contains("Log Event"));
    EXPECT_FALSE(logs_.Contains("Log User Property"));
    EXPECT_EQ(EventNames("appmetrica").size(), 2u);
}

TEST_F(GameAnalyticsTest, UserPropertiesOnlyLogWithAnAmplitudeController) {
    // Initialize is not called here: user properties are logged without it.
    GameAnalyticsController* controller = MakeController();
    controller->SetUserProperty("Group_iD", std::string("B"));
    EXPECT_FALSE(logs_.Contains("Log User Property"));
    controller->SetAmplitude(Make("Amplitude")->AddComponent<game::AmplitudeController>());
    controller->SetUserProperty("Group_iD", std::string("B"));
    controller->SetUserProperty("Spend_gold", 12.5);
    EXPECT_TRUE(logs_.Contains("Log User Property: Group_iD\nB"));
    EXPECT_TRUE(logs_.Contains("Log User Property: Spend_gold\n12.5"));
}

TEST_F(GameAnalyticsTest, RetentionDaysAreWholeDaysAtNoonSentWhenTheyGrow) {
    // Reads the whole journal each time, so the expected lists below hold the events of all runs
    // so far.
    auto retentionEvents = [&] {
        std::vector<std::string> days;
        for (const auto& name : EventNames("appmetrica"))
            if (name.starts_with("Retentionsd_"))
                days.push_back(name);
        return days;
    };
    // A run: the front starts, its routine waits one second, then counts.
    auto run = [&] {
        GameAnalyticsController* controller = MakeController();
        controller->Initialize();
        StepSeconds(1.1);
        // Each run has its own controller, so the time of the first run and the last count sent
        // have to survive outside it.
        engine::Destroy(controller->Object());
        Step();
    };
    SetLocalTime(0, 18);  // the first run at 18:00
    run();
    EXPECT_EQ(retentionEvents(), std::vector<std::string>{"Retentionsd_0_day"});
    // The same day gives 0 again, and a count that has not grown is not sent.
    run();
    SetLocalTime(1, 9);  // noon of the next day is 0.75 days after the first run
    run();
    EXPECT_EQ(retentionEvents(), std::vector<std::string>{"Retentionsd_0_day"});
    // Noon of this day is 42 hours after the first run: 1.75 days, so the count is 1 although it
    // is only 08:00.
    SetLocalTime(2, 8);
    run();
    // By now 53 hours have passed, more than two days, but noon still gives 1.75 and nothing is
    // sent.
    SetLocalTime(2, 23);
    run();
    SetLocalTime(6, 12);  // days not played are not reported: only the current count
    run();
    // From the first run to noon of the last day is 138 hours, 5.75 days, which counts as 5; days
    // 2 to 4 get no event.
    EXPECT_EQ(retentionEvents(),
              (std::vector<std::string>{"Retentionsd_0_day", "Retentionsd_1_day", "Retentionsd_5_day"}));
}

TEST_F(GameAnalyticsTest, ShowEventsCarryTheCountersAndClearTheFailures) {
    GameAnalyticsController* controller = MakeController();
    controller->Initialize();
    controller->AdvertisingManager_OnInterstitialPrepared(1.5f);
    controller->AdvertisingManager_OnInterstitialFailed("before_result_screen",
                                                        GameAnalyticsController::FAILED_NO_VIDEO_AVAILABLE);
    controller->AdvertisingManager_OnInterstitialFailed("before_result_screen",
                                                        GameAnalyticsController::FAILED_NO_INTERNET);
    // Code 0 raises neither of the two failure counters, only the total.
    controller->AdvertisingManager_OnInterstitialFailed("before_result_screen", 0);
    controller->AdvertisingManager_OnShowInterstitial("before_result_screen");
    const auto shown = Calls("appmetrica", "report_event").back()["args"];
    EXPECT_EQ(shown["name"], "Interstitial_show");
    EXPECT_EQ(
        shown["parameters"].dump(),
        R"({"count":1,"placement":"before_result_screen","no_ads_fail":1,"no_inet_fail":1,"latency":1.5,"session_id":2})");
    auto& saves = game::Saves::Prefs();
    // Three failures and one show make 4, whereas the count of 1 in the event leaves the failures
    // out.
    EXPECT_EQ(saves.InterstitialTotalCount.Value(), 4);
    EXPECT_EQ(saves.InterstitialNoAdsFailCount.Value(), 0);
    EXPECT_EQ(saves.InterstitialNoInternetFailCount.Value(), 0);

    // Rewarded ads keep their own counters and latency: one failure and one show give a total of
    // 2, apart from the interstitial's 4.
    controller->AdvertisingManager_OnRewardedPrepared(0.5f);
    controller->AdvertisingManager_OnRewardedShowFailed("double_reward",
                                                        GameAnalyticsController::FAILED_NO_INTERNET);
    controller->AdvertisingManager_OnShowRewarded("double_reward");
    EXPECT_EQ(
        Calls("appmetrica", "report_event").back()["args"]["parameters"].dump(),
        R"({"count":1,"placement":"double_reward","no_ads_fail":0,"no_inet_fail":1,"latency":0.5,"session_id":2})");
    EXPECT_EQ(saves.RewardedTotalCount.Value(), 2);
}

}  // namespace analytics_testing
