// The hub hands each event to the back ends its AnalyticsType bits name, with the default parameters when
// asked; a back end whose service is not ready keeps events in order; the consent drops, anonymises and
// reaches late-comers; each service gets the form it takes.

#include <gtest/gtest.h>

#include <algorithm>

#include "AnalyticsWorld.h"
#include "analytics/hub/ZemraAnalitycsDummy.h"

namespace analytics_testing {

// Sends events through the hub and reads in each service's journal whether they arrived and in
// what form. CustomEvent passes an event to the registered back ends its type selects; one whose
// service is ready sends it within the call, while Facebook's holds it until the SDK is up.
// Consent set on the hub governs them all, including a back end added later. Tests that need a
// slow or silent Facebook SDK set that up before AddAllBackEnds, since the start-up component is
// made there.
class HubTest : public AnalyticsWorld {
protected:
    bool Got(const std::string& service, const std::string& event) const {
        // Tells presence only; tests that care about order or number compare EventNames or Calls
        // themselves.
        const auto names = EventNames(service);
        return std::find(names.begin(), names.end(), event) != names.end();
    }
};

TEST_F(HubTest, EachBitReachesItsBackEndsAndNoOthers) {
    AddAllBackEnds();
    // Facebook would otherwise queue its events, and its column in the table would fail for a
    // reason other than routing.
    ASSERT_TRUE(StepUntilFacebookReady());
    // UA reaches AppsFlyer alone, and Default reaches the other three. None of the four back ends
    // answers to Firebase.
    struct Case {
        AnalyticsType type;
        bool facebook, appmetrica, appsflyer, amplitude;
    } cases[] = {
        {AnalyticsType::None, false, false, false, false},
        {AnalyticsType::Facebook, true, false, false, false},
        {AnalyticsType::AppMetrica, false, true, false, false},
        {AnalyticsType::Firebase, false, false, false, false},
        {AnalyticsType::Appsflyer, false, false, true, false},
        {AnalyticsType::Amplitude, false, false, false, true},
        {AnalyticsType::UA, false, false, true, false},
        {AnalyticsType::Default, true, true, false, true},
        {AnalyticsType::All, true, true, true, true},
        {AnalyticsType::Facebook | AnalyticsType::Appsflyer, true, false, true, false},
    };
    for (const Case& c : cases) {
        // The number is the value of the type's bits, which keeps rows with different bits apart
        // in the journals.
        const std::string name = "route_" + std::to_string(static_cast<int>(c.type));
        Hub().CustomEvent(name, nullptr, c.type, false);
        EXPECT_EQ(Got("facebook", name), c.facebook) << name;
        EXPECT_EQ(Got("appmetrica", name), c.appmetrica) << name;
        EXPECT_EQ(Got("appsflyer", name), c.appsflyer) << name;
        EXPECT_EQ(Got("amplitude", name), c.amplitude) << name;
    }
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "[event_facebook] route_1 ()"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "[event_appsflyer] route_12 ()"));
}

TEST_F(HubTest, FacebookEventsWaitInOrderUntilItsSdkIsReady) {
    // Five frames leave time to queue events, and lie well within the 30 that
    // StepUntilFacebookReady waits.
    settings.Set("services.facebook.init_frames", "5");
    MakePlatform();
    testing_support::ResetStandIns();
    AddAllBackEnds();
    for (const char* name : {"first", "second", "third"})
        Hub().CustomEvent(name, nullptr, AnalyticsType::Default, false);
    Hub().CustomEvent("ua_meanwhile", nullptr, AnalyticsType::UA, false);
    EXPECT_TRUE(EventNames("facebook").empty());
    EXPECT_EQ(facebook->AwaitingAnalyticsEvents().size(), 3u);
    EXPECT_EQ(EventNames("appmetrica"), (std::vector<std::string>{"first", "second", "third"}))
        << "services that are ready take them at once";
    EXPECT_EQ(EventNames("appsflyer"), std::vector<std::string>{"ua_meanwhile"});

    ASSERT_TRUE(StepUntilFacebookReady());
    EXPECT_EQ(EventNames("facebook"), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(facebook->AwaitingAnalyticsEvents().empty());
    EXPECT_TRUE(logs_.Contains("[event_facebook] third ()"));
    EXPECT_FALSE(Calls("facebook", "set_auto_log_app_events_enabled").empty())
        << "the consent is applied once the SDK is up";
}

TEST_F(HubTest, TheWaitingQueueIsBounded) {
    // The SDK does not become ready, so nothing drains the queue while it fills.
    settings.Set("services.facebook.init", "never");
    MakePlatform();
    testing_support::ResetStandIns();
    AddAllBackEnds();
    facebook->SetMaxAwaitingEvents(3);
    // With a limit of 3, e3 pushes out e0 and e4 pushes out e1. That leaves e2, e3 and e4, and a
    // drop count of 2.
    for (int i = 0; i < 5; ++i)
        Hub().CustomEvent("e" + std::to_string(i), nullptr, AnalyticsType::Facebook, false);
    ASSERT_EQ(facebook->AwaitingAnalyticsEvents().size(), 3u);
    EXPECT_EQ(facebook->AwaitingAnalyticsEvents().front().Name(), "e2");
    EXPECT_EQ(facebook->DroppedAwaitingEvents(), 2u);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "the oldest is dropped"));
}

TEST_F(HubTest, DisabledDropsTheQueueAnonymisesOnceAndReachesLateBackEnds) {
    settings.Set("services.facebook.init", "never");
    MakePlatform();
    testing_support::ResetStandIns();
    AddAllBackEnds();
    // Only Facebook holds this one back, so its queue is the one the consent has to empty.
    Hub().CustomEvent("queued", nullptr, AnalyticsType::All, false);
    ASSERT_EQ(facebook->AwaitingAnalyticsEvents().size(), 1u);

    Hub().OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    Hub().OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_TRUE(facebook->AwaitingAnalyticsEvents().empty());
    EXPECT_EQ(Calls("appsflyer", "anonymize_user").size(), 1u) << "anonymised once, for good";
    EXPECT_FALSE(services::appmetrica::AppMetricaSdk::Instance().StatisticsSending());
    const auto options = services::amplitude::AmplitudeSdk::Instance().TrackingOptions();
    ASSERT_EQ(options.size(), 7u);
    // The options are not switched as one: disableCity is on while disableIDFV stays off.
    EXPECT_EQ(options[0], (std::pair<std::string, bool>{"disableCity", true}));
    EXPECT_EQ(options[2], (std::pair<std::string, bool>{"disableIDFV", false}));

    Hub().CustomEvent("dropped", nullptr, AnalyticsType::All, false);
    for (const char* service : {"facebook", "appmetrica", "appsflyer", "amplitude"})
        EXPECT_FALSE(Got(service, "dropped")) << service;

    // No Step in between: the back end registers and takes the status while it is being added.
    auto* late = Make("Late")->AddComponent<AppMetricaAnalyticsManager>();
    EXPECT_EQ(late->SendStatus(), AnalyticsStatus::Disabled)
        << "a late back end takes the hub's status at once";

    // Events flow again from here, though the anonymising done under Disabled remains.
    Hub().OnShareAnalyticsDataValueSet(AnalyticsStatus::Enabled);
    EXPECT_EQ(Calls("appsflyer", "anonymize_user").size(), 1u) << "nothing undoes it";
    Hub().CustomEvent("after", nullptr, AnalyticsType::All, false);
    EXPECT_TRUE(Got("appsflyer", "after"));
}

// Awaiting is not treated as a refusal: AppsFlyer sends at once and the user is not anonymised,
// unlike under Disabled.
TEST_F(HubTest, AwaitingSendsLikeEnabled) {
    AddAllBackEnds();
    Hub().OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    Hub().CustomEvent("while_awaiting", nullptr, AnalyticsType::UA, false);
    EXPECT_TRUE(Got("appsflyer", "while_awaiting"));
    EXPECT_TRUE(Calls("appsflyer", "anonymize_user").empty());
}

TEST_F(HubTest, DefaultParametersAndTheFormsEachServiceTakes) {
    AddAllBackEnds();
    Hub().ParametersFiller().Add([](AnalyticsParameters p) {
        p.Set("session_id", 4);
        return p;
    });
    // Null parameters are allowed. The last argument decides whether the filler's values are
    // added, as this send and the next one show.
    Hub().CustomEvent("bare", nullptr, AnalyticsType::UA, false);
    Hub().CustomEvent("with_defaults", nullptr, AnalyticsType::UA, true);
    // AppsFlyer takes text, so the empty value becomes NULL and true becomes True, while
    // AppMetrica gets a real null and a real true. Both keep the order of entry, which the exact
    // dumps below rely on.
    AnalyticsParameters given{{"placement", std::string("shop")},
                              {"missing", std::monostate{}},
                              {"rewarded", true},
                              {"latency", 0.25f}};
    Hub().CustomEvent("typed", &given, AnalyticsType::UA | AnalyticsType::AppMetrica, false);

    const auto sent = Calls("appsflyer", "send_event");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["args"]["values"], nlohmann::ordered_json::object()) << "an empty map, not nothing";
    EXPECT_EQ(sent[1]["args"]["values"], (nlohmann::ordered_json{{"session_id", "4"}}));
    EXPECT_EQ(sent[2]["args"]["values"].dump(),
              R"({"placement":"shop","missing":"NULL","rewarded":"True","latency":"0.25"})");
    const auto reported = Calls("appmetrica", "report_event");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["args"]["parameters"].dump(),
              R"({"placement":"shop","missing":null,"rewarded":true,"latency":0.25})")
        << "the others take typed values";
}

TEST_F(HubTest, ACallersParameterWinsOverADefaultOne) {
    AddAllBackEnds();
    Hub().ParametersFiller().Add([](AnalyticsParameters p) {
        p.Set("session_id", 4);
        p.Set("build", std::string("dev"));
        return p;
    });
    // 99 wins over the filler's 4 and stays first, and build, which does not clash, is added after
    // it. The clash is logged as a warning.
    AnalyticsParameters given{{"session_id", 99}};
    Hub().CustomEvent("clash", &given, AnalyticsType::Appsflyer, true);
    const auto sent = Calls("appsflyer", "send_event");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["args"]["values"].dump(), R"({"session_id":"99","build":"dev"})");
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "sets 'session_id' itself"));
}

TEST_F(HubTest, RegistrationIsOncePerBackEndAndEndsWithIt) {
    AddAllBackEnds();
    Hub().RegisterAnalyticsManager(*appMetrica);
    EXPECT_EQ(Hub().Managers().size(), 4u);
    engine::Destroy(appMetrica->Object());
    // The object goes during this Step and takes its registration with it; appMetrica must not be
    // used afterwards.
    Step();
    EXPECT_EQ(Hub().Managers().size(), 3u);
    Hub().CustomEvent("after_destroy", nullptr, AnalyticsType::All, false);
    EXPECT_FALSE(Got("appmetrica", "after_destroy"));
}

TEST(AnalyticsEventTest, TextForm) {
    engine::LogCapture logs;
    EXPECT_EQ(AnalyticsEvent("bare").ToString(), "bare ()");
    AnalyticsEvent event("level");
    // AddParameter returns the event, which allows the chain. Numbers and booleans are quoted in
    // the text form.
    event.AddParameter("level_number", 3).AddParameter("coins", 12.5f).AddParameter("won", false);
    EXPECT_EQ(event.ToString(), R"(level ("level_number": "3", "coins": "12.5", "won": "False"))");
    // A repeated name is refused with an error: the event keeps 3 and ignores 4.
    event.AddParameter("level_number", 4);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "'level_number' is already set"));
    EXPECT_EQ(services::ToText(*event.Parameters().Find("level_number")), "3") << "the first value stays";
    AnalyticsEvent install("bi_install");
    // The expected text calls RedactId itself, so the test does not depend on the form a redacted
    // id takes.
    install.AddParameter("appsflyer_device_id", std::string("1710064800000-1234567890123456789"));
    EXPECT_EQ(install.ToString(), "bi_install (\"appsflyer_device_id\": \"" +
                                      services::RedactId("1710064800000-1234567890123456789") + "\")")
        << "device ids are never logged";
}

TEST(DummyAnalyticsTest, DropsEventsAndLogsTheConsent) {
    engine::LogCapture logs;
    ZemraAnalitycsDummy dummy;
    dummy.CustomEvent("nothing", nullptr, AnalyticsType::All, true);
    // Awaiting counts as enabled here as well, in line with how the hub sends under it.
    dummy.OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    EXPECT_TRUE(logs.Contains(
        "Zemra.Core.Analytics.ZemraAnalitycsDummy. OnShareAnalyticsDataValueSet: Awaiting (IsEnabled=True)"));
}

}  // namespace analytics_testing
