// The MoPub ad manager over the SDK's stand-in: start-up with the twelve networks, consent, loads and
// shows as the script plays them, failures, impressions with revenue, test ad units, and no key in any
// log line or journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/MoPubFixture.h"
#include "ads/mopub/MoPubTestManager.h"
#include "ads/simulator/ZemraAdsSimulator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TestInput.h"

namespace ads_testing {

using services::mopub::AfterAd;
using Zemra::Ads::Mopub::MoPubAdManager;
using Zemra::Ads::Mopub::MoPubTestManager;
using Zemra::Core::Ads::AnalyticsStatus;
using Zemra::Core::Ads::IAds;

namespace {

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

size_t CountOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), item));
}

// What a caller's callbacks saw.
struct Calls {
    // Callbacks append in the order they fire, so a test can compare the whole sequence and catch
    // a missing, doubled or misplaced one.
    std::vector<std::string> seen;
    // The callbacks hold this object's address, so it must outlive the ad: tests keep it on the
    // stack until they have stepped past the end of the show.
    void Request(IAds& ads, const std::string& placement) {
        ads.TryShowRewardedVideo([this] { seen.push_back("closed"); }, [this] { seen.push_back("finished"); },
                                 [this] { seen.push_back("success"); },
                                 [this](const std::string& code) { seen.push_back("error " + code); },
                                 placement);
    }
};

// Gives false when the object or its button is missing as well as when the press is not taken, so
// an assertion on it covers all three.
bool PressObject(engine::Engine& engine, const char* name) {
    engine::SceneObject* object = engine.FindObject(name);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    return button && engine::ui::TestInput::Press(*button);
}

}  // namespace

TEST_F(MoPubTest, TheMediationBackEndReplacesTheSimulatorAsOneObject) {
    Install();
    ASSERT_NE(ads, nullptr);
    // The cast turns the manager's pointer into an IAds pointer before the comparison, since a
    // base part may lie at another address within the same object.
    EXPECT_EQ(container->Resolve<IAds>().get(), static_cast<IAds*>(ads.get()));
    EXPECT_EQ(container->Resolve<Zemra::Core::Ads::AbstractAdManager>().get(), ads.get());

    UseSettings(MoPubSettings("simulator"));
    Install();
    EXPECT_EQ(ads, nullptr);
    EXPECT_NE(dynamic_cast<Zemra::Core::Ads::ZemraAdsSimulator*>(container->Resolve<IAds>().get()), nullptr);
    EXPECT_FALSE(RunWaiter()) << "no MoPub waiter without the mediation back end";
}

// Two things decide: the back end in the settings and whether the engine is headless. Making the
// windowed engine turns the answer from false to true with the settings untouched, and a back end
// named as the simulator then wins over the window.
TEST_F(MoPubTest, UnsetTheBackEndIsTheMediationNetworkInAWindowAndTheSimulatorHeadless) {
    auto use = [](const std::string& backend) {
        engine::Settings settings;
        settings.LoadText(MoPubSettings(backend), "test");
        engine::SetGlobalSettings(std::move(settings));
    };
    use("");
    EXPECT_FALSE(Zemra::Ads::Mopub::MoPubInstaller::MediationChosen()) << "headless";
    engine::EngineOptions options;
    options.headless = false;
    engine::Engine windowed(std::move(options));
    EXPECT_TRUE(Zemra::Ads::Mopub::MoPubInstaller::MediationChosen()) << "in a window";
    use("simulator");
    EXPECT_FALSE(Zemra::Ads::Mopub::MoPubInstaller::MediationChosen()) << "a window told to simulate";
}

TEST_F(MoPubTest, StartUpPassesTwelveNetworksThenLoadsEachKindOnceInitialised) {
    Install();
    // RunWaiter steps two frames, about 0.03 s, while the script's SDK needs 0.1 s to initialise,
    // so success here cannot have come from a finished start-up.
    ASSERT_TRUE(RunWaiter()) << "the waiter completes without waiting for the SDK";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "AppsFlyerAdRevenueStart"));
    const auto start = JournalLinesOf("InitializeSdk");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NE(start[0].find("\"mediatedNetworks\":\"AdColony,AppLovin,Chartboost,Fyber,InMobi,IronSource,"
                            "Mintegral,Pangle,Tapjoy,EngineAds,Verizon,Vungle\""),
              std::string::npos)
        << start[0];
    // The journal writes a key as "secret:" and a hash, so this proves that a value was passed
    // without showing its text. There are thirteen names for twelve networks because AdColony has
    // two.
    for (const char* key :
         {"AdColony.appId", "AdColony.allZoneIds", "AppLovin.sdk_key", "Chartboost.appSignature",
          "Fyber.appID", "InMobi.accountid", "IronSource.applicationKey", "Mintegral.appKey", "Pangle.app_id",
          "Tapjoy.sdkKey", "EngineAds.gameId", "Verizon.siteId", "Vungle.appId"})
        EXPECT_NE(start[0].find(std::string("\"") + key + "\":\"secret:"), std::string::npos) << key;
    EXPECT_NE(start[0].find("com.mopub.mobileads.FyberAdAdapterConfiguration"), std::string::npos);
    // Desktop builds take the iOS keys.
    EXPECT_NE(start[0].find(engine::Secret(KeyText("reward_key", "ios")).ToString()), std::string::npos);

    // Thirty frames are half a second, enough for 0.1 s of initialisation and the 0.1 s fills that
    // follow.
    Step(30);
    // Notifications and other calls are dropped, which leaves the order that matters: consent is
    // granted before the first ad request.
    std::vector<std::string> after;
    for (const std::string& entry : JournalEntries())
        if (entry == "call GrantConsent" || entry.starts_with("call Request"))
            after.push_back(entry);
    EXPECT_EQ(after, (std::vector<std::string>{"call GrantConsent", "call RequestBanner",
                                               "call RequestInterstitialAd", "call RequestRewardedVideo"}));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "[MOPUB] grand consent"));
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
    EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(MoPubTest, ConsentReachesTheSdkOnlyOnceItIsInitialised) {
    Install();
    // Too early to reach the SDK, but the choice is kept: initialisation below applies it as a
    // revoke instead of the usual grant.
    ads->OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_FALSE(logs_.Contains("[MOPUB]")) << "skipped silently before the SDK runs";
    ASSERT_TRUE(RunWaiter());
    Step(30);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "[MOPUB] revoke consent"))
        << "applied at initialisation";
    EXPECT_FALSE(sdk->HasConsent());
    // Awaiting counts as consent, unlike Disabled. Once the SDK runs, a change takes effect within
    // the call, so no frame is stepped before the check.
    ads->OnShareAdsDataValueSet(AnalyticsStatus::Awaiting);
    EXPECT_TRUE(sdk->HasConsent());
}

TEST_F(MoPubTest, ARewardedVideoWatchedToTheEndPaysOnceAndTheNextOneLoads) {
    StartLoaded();
    const size_t loadsBefore = JournalLinesOf("RequestRewardedVideo").size();
    Calls calls;
    calls.Request(*ads, "result_screen_multi_coins");
    EXPECT_TRUE(sdk->View().IsShowingFullScreen());
    Step(60);
    EXPECT_TRUE(calls.seen.empty()) << "the video runs for its second";
    Step(60);
    // Success comes last because it needs both the reward and the close.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"finished", "closed", "success"}));
    EXPECT_FALSE(sdk->View().IsShowingFullScreen());
    const auto names = AnalyticsNames();
    EXPECT_EQ(CountOf(names, "ad_rewarded_start"), 1u);
    EXPECT_EQ(CountOf(names, "ad_rewarded_show"), 1u);
    EXPECT_EQ(CountOf(names, "ad_impression_show_mopub"), 1u);
    // The extra request is the replacement for the video just used up.
    EXPECT_EQ(JournalLinesOf("RequestRewardedVideo").size(), loadsBefore + 1)
        << "one rewarded video kept loaded";
}

TEST_F(MoPubTest, TheScriptedOrderOfRewardedNotificationsNeverPaysTwice) {
    struct Case {
        const char* name;
        std::vector<AfterAd> order;
        std::vector<std::string> calls;
    };
    // Success is due once both the reward and the close have arrived, in either order, and only
    // once. In the second case the late reward therefore still pays; in the third the repeated
    // reward adds neither a second "finished" nor a second "success"; in the last there is no
    // reward, so "closed" stands alone.
    const std::vector<Case> cases = {
        {"reward, closed", {AfterAd::Reward, AfterAd::Closed}, {"finished", "closed", "success"}},
        {"closed, reward", {AfterAd::Closed, AfterAd::Reward}, {"closed", "finished", "success"}},
        {"reward twice",
         {AfterAd::Reward, AfterAd::Reward, AfterAd::Closed},
         {"finished", "closed", "success"}},
        {"closed without reward", {AfterAd::Closed}, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede StartLoaded, which makes a new SDK from the script in each round.
        script.rewarded.whenWatched = c.order;
        StartLoaded();
        Calls calls;
        calls.Request(*ads, "shop");
        Step(120);
        EXPECT_EQ(calls.seen, c.calls);
    }
}

TEST_F(MoPubTest, ARewardedVideoThatFailsToPlayReportsTheSdkCodeAndLoadsAgain) {
    // One failure only, so the video requested after it could play.
    script.rewarded.playFailures = 1;
    StartLoaded();
    const size_t loadsBefore = JournalLinesOf("RequestRewardedVideo").size();
    Calls calls;
    calls.Request(*ads, "shop");
    Step(2);
    // The error stands alone: a video that never played reports neither a close nor a reward.
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"error VIDEO_PLAYBACK_ERROR"}));
    EXPECT_TRUE(
        Has(Described(*analytics), "ad_rewarded_fail fail_reason=VIDEO_PLAYBACK_ERROR placement=shop"));
    EXPECT_EQ(JournalLinesOf("RequestRewardedVideo").size(), loadsBefore + 1);
}

TEST_F(MoPubTest, RewardedLoadFailuresRetryEveryTwoSeconds) {
    script.rewarded.loadFailures = 3;
    Install();
    ASSERT_TRUE(RunWaiter());
    Step(30);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    // Three waits of 2 s are 360 frames, and 30 more leave time for the last load to fill. Three
    // failures and one success make the four requests checked below.
    Step(3 * 2 * 60 + 30);
    EXPECT_EQ(JournalLinesOf("RequestRewardedVideo").size(), 4u);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(MoPubTest, AClosedRewardedVideoPaysNothingAndStartsTheInterstitialCooldown) {
    // With this viewer the ad stays up until the test presses its button. Ten frames into a video
    // of sixty, the press comes well before the reward.
    script.viewer = services::mopub::AdViewer::Press;
    StartLoaded();
    Calls calls;
    calls.Request(*ads, "shop");
    Step(10);
    ASSERT_TRUE(PressObject(Eng(), "MoPubAdClose"));
    Step(2);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(Has(AnalyticsNames(), "ad_rewarded_cancel"));
    // StartLoaded has made sure an interstitial is loaded, so the refusal comes from the cooldown
    // and not from a missing ad.
    EXPECT_FALSE(ads->ShowInterstitial("before_result_screen"));
    EXPECT_TRUE(logs_.Contains("Interstitial Cooldown"));
}

TEST_F(MoPubTest, AnInterstitialIsClosedOnlyOnceItsCloseButtonAppears) {
    script.viewer = services::mopub::AdViewer::Press;
    StartLoaded();
    ASSERT_TRUE(ads->ShowInterstitial("before_result_screen"));
    Step(10);
    EXPECT_EQ(Eng().FindObject("MoPubAdClose"), nullptr) << "hidden for the first second";
    // Together with the ten frames above this makes 70, past the 60 frames for which the script
    // hides the button.
    Step(60);
    ASSERT_TRUE(PressObject(Eng(), "MoPubAdClose"));
    Step(2);
    EXPECT_EQ(Described(*analytics).back(), "ad_interstitial_show placement=before_result_screen");
    // One request from start-up and one after the close.
    EXPECT_EQ(JournalLinesOf("RequestInterstitialAd").size(), 2u) << "the next one is requested";
}

// The SDK's failure is sorted by whether an interstitial was loaded at that moment, and the two
// kinds recover differently: a failed load waits 5 s before the next request, while a failed show
// asks again within the two frames stepped here. The script fails one load and then one show, so a
// single run passes through both.
TEST_F(MoPubTest, AnInterstitialFailureCountsAsAShowFailureWhileItIsLoadedElseAsALoadFailure) {
    script.interstitial.showFailures = 1;
    script.interstitial.loadFailures = 1;
    Install();
    ASSERT_TRUE(RunWaiter());
    Step(30);
    EXPECT_FALSE(ads->IsInterstitialAvailable()) << "the first load failed";
    EXPECT_EQ(JournalLinesOf("RequestInterstitialAd").size(), 1u);
    Step(5 * 60);
    EXPECT_EQ(JournalLinesOf("RequestInterstitialAd").size(), 2u) << "retried after 5 s";
    // The retried load needs its 0.1 s to fill before it can be shown.
    Step(30);
    ASSERT_TRUE(ads->ShowInterstitial("level"));
    Step(2);
    EXPECT_EQ(Described(*analytics).back(),
              "ad_interstitial_fail fail_reason=VIDEO_PLAYBACK_ERROR placement=level");
    EXPECT_EQ(JournalLinesOf("RequestInterstitialAd").size(), 3u) << "a show failure loads again at once";
}

// Each impression sends its raw JSON to Amplitude and then, if the text can be read, its revenue
// to Firebase. The rewarded video thus gives "json" and 0.5, the first interstitial "json" and
// 0.25, and the malformed one "json" alone. A value carried over from the impression before would
// show up as a repeated 0.25.
TEST_F(MoPubTest, EachImpressionReportsItsOwnRevenueAndAMalformedOneNone) {
    StartLoaded();
    // The SDK already exists, so the change goes to its own script; the fixture's member is read
    // at Install.
    sdk->MutableScript().impression.publisherRevenue = 0.5;
    Calls calls;
    calls.Request(*ads, "shop");
    Step(120);
    sdk->MutableScript().impression.publisherRevenue = 0.25;
    // A rewarded video starts the interstitial cooldown, under which the show below would be
    // refused.
    ads->StopInterstitialCooldown();
    ASSERT_TRUE(ads->ShowInterstitial("level"));
    Step(120);
    // The object is never closed and its revenue is a text, so no number can be read from it.
    sdk->MutableScript().impression.json = "{\"publisher_revenue\": \"lots\"";
    ads->StopInterstitialCooldown();
    Step(30);
    ASSERT_TRUE(ads->ShowInterstitial("level"));
    Step(120);

    std::vector<std::string> impressions;
    for (const auto& sent : analytics->events) {
        if (sent.name == "mopub_ad_impression") {
            EXPECT_EQ(sent.type, Zemra::Core::Analytics::AnalyticsType::Firebase);
            EXPECT_FALSE(sent.trackDefaultParams);
            impressions.push_back(Describe(sent));
        } else if (sent.name == "ad_impression_show_mopub") {
            EXPECT_EQ(sent.type, Zemra::Core::Analytics::AnalyticsType::Amplitude);
            EXPECT_FALSE(sent.trackDefaultParams);
            // A marker stands in for the raw event, so the comparison checks order and revenue
            // without spelling out the JSON.
            impressions.push_back("json");
        }
    }
    EXPECT_EQ(impressions, (std::vector<std::string>{"json", "mopub_ad_impression value=0.5", "json",
                                                     "mopub_ad_impression value=0.25", "json"}));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "an impression could not be read"));
}

TEST_F(MoPubTest, ATestAdUnitIsUsedOnEveryPlatform) {
    // The test key is set through the class, not through an object, so it survives each Install in
    // the loop and must be reset at the end to keep it from later tests.
    MoPubTestManager::SetInterstitialKey("test-inter-unit");
    const std::string hashed = engine::Secret("test-inter-unit").ToString();
    for (engine::PlatformId id : {engine::PlatformId::Android, engine::PlatformId::Ios}) {
        platform->SetId(id);
        Install();
        ASSERT_TRUE(RunWaiter());
        Step(30);
        const auto requests = JournalLinesOf("RequestInterstitialAd");
        ASSERT_FALSE(requests.empty());
        // The journal may still hold the earlier round's requests, so the newest line is the one
        // to check.
        EXPECT_NE(requests.back().find(hashed), std::string::npos) << requests.back();
    }
    // The loop ends on iOS, while the last check expects the Android key. The existing manager
    // returns the configured unit again without another Install, so the unit is looked up when
    // asked for.
    platform->SetId(engine::PlatformId::Android);
    MoPubTestManager::SetInterstitialKey("");
    EXPECT_EQ(ads->InterstitialAdUnit(), engine::Secret(KeyText("interstitial_key", "android")));
}

TEST_F(MoPubTest, TheBannerShowsWhereTheConfigurationSaysAndReportsClicks) {
    // Set before StartLoaded because the banner request made during start-up already carries the
    // position; Top reaches the SDK as "TopCenter".
    config->SetBannerPosition(Zemra::Core::Ads::BannerPosition::Top);
    StartLoaded();
    // StartLoaded does not wait for the banner, so these frames give it time to load.
    Step(10);
    EXPECT_TRUE(Has(Described(*analytics), "ad_banner_show (none)"));
    EXPECT_FALSE(sdk->View().IsBannerShown()) << "loaded at start-up, shown when asked";
    int clicks = 0;
    // Declared after the counter it captures by reference, so it is destroyed first and cannot
    // outlive it.
    engine::ScopedConnection counting = ads->EventBannerAdClicked().Subscribe([&] { ++clicks; });
    ads->DisplayBanner();
    ASSERT_TRUE(sdk->View().IsBannerShown());
    EXPECT_NE(JournalLinesOf("RequestBanner").front().find("\"position\":\"TopCenter\""), std::string::npos);
    ASSERT_TRUE(PressObject(Eng(), "MoPubBanner"));
    Step(2);
    EXPECT_EQ(clicks, 1);
    ads->HideBanner();
    EXPECT_FALSE(sdk->View().IsBannerShown());
}

// The run goes through as many paths that write output as it can, among them a failed load and its
// retry, a failed show, a rewarded video, a revoked consent and a keys text that does not read.
// The searches come at the end, over everything written.
TEST_F(MoPubTest, NoKeyReachesALogLineOrTheJournal) {
    script.rewarded.loadFailures = 1;
    script.interstitial.showFailures = 1;
    StartLoaded();
    Step(300);
    Calls calls;
    calls.Request(*ads, "shop");
    Step(120);
    ads->StopInterstitialCooldown();
    // The result is ignored here and below, since only what gets written matters. The script makes
    // the first show fail, and the frames between leave time for another interstitial to load.
    ads->ShowInterstitial("level");
    Step(60);
    ads->ShowInterstitial("level");
    Step(120);
    ads->DisplayBanner();
    ads->OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    config->SetKeys("{\"BannerKey\": 7}");
    Step(10);

    const std::string journal = Journal();
    const std::string logs = logs_.All();
    // A search for absent text would succeed on an empty journal and prove nothing.
    ASSERT_FALSE(journal.empty());
    for (const auto& field : Zemra::Ads::Mopub::MoPubAdConfig::KEY_FIELDS) {
        for (const char* os : {"android", "ios"}) {
            const std::string key = KeyText(std::string(field.setting), os);
            EXPECT_EQ(journal.find(key), std::string::npos) << key;
            EXPECT_EQ(logs.find(key), std::string::npos) << key;
        }
    }
    // The common tail also catches a key under a setting that the loop does not list, or one
    // written with its beginning cut off.
    EXPECT_EQ(journal.find("-key-text"), std::string::npos);
    EXPECT_NE(journal.find(engine::Secret(KeyText("banner_key", "ios")).ToString()), std::string::npos)
        << "the journal names keys by their hash";
    EXPECT_EQ(logs.find("-key-text"), std::string::npos);
}

}  // namespace ads_testing
