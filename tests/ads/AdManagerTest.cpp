// The network-neutral ad flows: each rewarded callback runs at most once whatever order the network's
// notifications come in, the interstitial cooldown, the reload loop and its limit, the skip switches and
// the ad analytics events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/FakeAdManager.h"
#include "engine/render/DebugConsole.h"
#include "support/EngineFixture.h"

namespace ads_testing {

using Zemra::Core::Ads::AbstractAdConfig;

class AdManagerTest : public testing_support::EngineTest {
protected:
    // Runs once all the members below are built, so `config` and `analytics` are already real
    // objects here.
    AdManagerTest() { ads.SetDependencies(config, analytics); }

    // Asks for a rewarded ad whose callbacks write into `calls`.
    void RequestRewarded(const std::string& placement, std::vector<std::string>& calls,
                         const std::string& tag = "") {
        // `calls` is captured by reference and must outlive every notification a test sends
        // afterwards. `tag` is captured by value because the parameter is gone once this function
        // returns.
        ads.TryShowRewardedVideo(
            [&calls, tag] { calls.push_back(tag + "closed"); },
            [&calls, tag] { calls.push_back(tag + "finished"); },
            [&calls, tag] { calls.push_back(tag + "success"); },
            [&calls, tag](const std::string& code) { calls.push_back(tag + "error " + code); }, placement);
    }

    std::shared_ptr<AbstractAdConfig> config = std::make_shared<AbstractAdConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    FakeAdManager ads;
};

enum class Note { Opened, Reward, Closed, PlayFailed };

// One script of network notifications with what it must lead to. `rewardedEvents` counts how often
// the manager's own rewarded event is raised, apart from the caller's callbacks.
struct OrderCase {
    const char* name;
    std::vector<Note> notes;
    std::vector<std::string> calls;   // the caller's callbacks, in order
    std::vector<std::string> events;  // analytics
    int rewardedEvents;
};

// "success" needs both the reward and the close, in either order, and comes last. "finished"
// follows the first reward and "closed" the first close; repeats of either add no callback and no
// analytics event.
TEST_F(AdManagerTest, EveryOrderOfRewardedNotificationsPaysAtMostOnce) {
    using enum Note;
    // In "closed before reward" the close arrives with no reward yet, so it runs "closed" and
    // records a cancel. The late reward then runs "finished", finds the ad already closed and runs
    // "success" at once, with a show event after the cancel.
    const std::vector<OrderCase> cases = {
        {"shown, reward, closed",
         {Opened, Reward, Closed},
         {"finished", "closed", "success"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_show placement=shop"},
         1},
        {"closed before reward",
         {Opened, Closed, Reward},
         {"closed", "finished", "success"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_cancel placement=shop",
          "ad_rewarded_show placement=shop"},
         1},
        {"reward twice",
         {Opened, Reward, Reward, Closed},
         {"finished", "closed", "success"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_show placement=shop"},
         1},
        {"closed twice, then a late reward",
         {Opened, Reward, Closed, Closed, Reward},
         {"finished", "closed", "success"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_show placement=shop"},
         1},
        {"play failed",
         {Opened, PlayFailed},
         {"error E42"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_fail fail_reason=E42 placement=shop"},
         0},
        {"closed without reward",
         {Opened, Closed},
         {"closed"},
         {"ad_rewarded_start placement=shop", "ad_rewarded_cancel placement=shop"},
         0},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a manager and a recorder of its own, so callbacks, reward state and
        // events of the case before can't leak in. The config is shared because no case changes
        // it.
        FakeAdManager manager;
        auto recorded = std::make_shared<RecordingAnalytics>();
        manager.SetDependencies(config, recorded);
        int rewardedEvents = 0;
        // The connection has to be held for the whole case, since letting go of it ends the
        // counting. Declared after the manager and the counter, it is dropped before either of
        // them.
        engine::ScopedConnection counting =
            manager.EventRewardedVideoAdRewarded().Subscribe([&] { ++rewardedEvents; });
        std::vector<std::string> calls;
        manager.TryShowRewardedVideo([&] { calls.push_back("closed"); }, [&] { calls.push_back("finished"); },
                                     [&] { calls.push_back("success"); },
                                     [&](const std::string& code) { calls.push_back("error " + code); },
                                     "shop");
        // The request reached the network exactly once, before any notification is played.
        EXPECT_EQ(manager.rewardedShows, 1);
        for (Note note : c.notes) {
            switch (note) {
                case Opened:
                    manager.RewardedVideoAdOpenedEvent();
                    break;
                case Reward:
                    manager.RewardedVideoAdRewardedEvent();
                    break;
                case Closed:
                    manager.RewardedVideoAdClosedEvent();
                    break;
                case PlayFailed:
                    manager.RewardedVideoAdShowFailedEvent("E42");
                    break;
            }
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Described(*recorded), c.events);
        EXPECT_EQ(rewardedEvents, c.rewardedEvents);
    }
}

// A refused request must leave the ad on screen untouched: the error goes to the second caller,
// while the first keeps its callbacks and its placement.
TEST_F(AdManagerTest, ARewardedRequestWhileNotReadyOnlyCallsTheErrorCallback) {
    std::vector<std::string> calls;
    RequestRewarded("first", calls);
    ads.RewardedVideoAdOpenedEvent();
    ads.rewardedReady = false;
    RequestRewarded("second", calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"error -1"}));
    EXPECT_EQ(Described(*analytics).back(),
              "ad_rewarded_fail fail_reason=RewardedVideo is not ready placement=second");
    EXPECT_EQ(ads.Placement(), "first") << "the stored placement stays";
    // The first ad's callbacks were not replaced.
    ads.RewardedVideoAdRewardedEvent();
    ads.RewardedVideoAdClosedEvent();
    // The reward adds "finished" and the close adds "closed" and "success", all for the first
    // request. The lone "error -1" from the second stays in front of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"error -1", "finished", "closed", "success"}));
}

// A request takes over the callback slots even while an ad is up. A has had its reward by then, so
// it got "finished", but its "closed" and "success" are lost to B.
TEST_F(AdManagerTest, CallbacksStoredWhileAnAdIsShowingReplaceTheOldOnes) {
    std::vector<std::string> calls;
    RequestRewarded("a", calls, "A ");
    ads.RewardedVideoAdOpenedEvent();
    ads.RewardedVideoAdRewardedEvent();
    RequestRewarded("b", calls, "B ");
    ads.RewardedVideoAdRewardedEvent();
    ads.RewardedVideoAdClosedEvent();
    // A second close after B is settled must add nothing to the list.
    ads.RewardedVideoAdClosedEvent();
    // The new request starts afresh: its own reward counts, the old ad's callbacks never run again.
    EXPECT_EQ(calls, (std::vector<std::string>{"A finished", "B finished", "B closed", "B success"}));
    EXPECT_EQ(ads.Placement(), "b");
}

// A skipped rewarded video pays inside the request itself, and even with no ad ready. The order is
// "success", "finished", "closed", unlike a shown ad, where "success" comes last. A skipped
// interstitial is just refused.
TEST_F(AdManagerTest, TheSkipSwitchesOfTheDebugConsolePretendAndSuppress) {
    ASSERT_TRUE(engine::DebugConsole::SetToggle("Ads: skip rewarded videos", true));
    ASSERT_TRUE(engine::DebugConsole::SetToggle("Ads: skip interstitials", true));
    ads.rewardedReady = false;
    std::vector<std::string> calls;
    RequestRewarded("shop", calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "finished", "closed"}));
    EXPECT_FALSE(ads.ShowInterstitial("level"));
    // Pretended ads must not reach the analytics or the network, so the events and the show counts
    // stay empty. The two skipped requests leave two warnings in the log instead.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(ads.rewardedShows + ads.interstitialShows, 0);
    EXPECT_EQ(logs_.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(logs_.Contains("debug console"));
}

// The cooldown runs from the close of the ad, not from its show. The show event is likewise
// recorded at the close, while the start event is there as soon as the request is granted.
TEST_F(AdManagerTest, TheInterstitialCooldownLastsExactlyItsTimeout) {
    ASSERT_TRUE(ads.ShowInterstitial("before_result_screen"));
    EXPECT_EQ(Described(*analytics).back(), "ad_interstitial_start placement=before_result_screen");
    EXPECT_EQ(ads.interstitialShows, 1);
    ads.InterstitialAdClosedEvent();
    EXPECT_EQ(Described(*analytics).back(), "ad_interstitial_show placement=before_result_screen");
    EXPECT_EQ(ads.interstitialLoads, 1) << "a closed interstitial is replaced";

    // Step counts frames, 60 to the second: 30 * 60 - 1 = 1799 frames is one short of the 30 s
    // timeout, so the request is still refused. The next single frame ends the cooldown.
    Step(30 * 60 - 1);
    EXPECT_FALSE(ads.ShowInterstitial("fail_level"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Interstitial Cooldown"));
    Step(1);  // 30 s after the close
    EXPECT_FALSE(ads.IsInterstitialCooldown());
    EXPECT_TRUE(ads.ShowInterstitial("fail_level"));
}

// Three ways into or out of the cooldown: a rewarded close starts it, even without a reward,
// StopInterstitialCooldown ends it at once, and ClearInterstitialTimer starts it anew.
TEST_F(AdManagerTest, ARewardedCloseAndClearInterstitialTimerStartTheCooldownTooAndStopEndsIt) {
    std::vector<std::string> calls;
    RequestRewarded("shop", calls);
    ads.RewardedVideoAdClosedEvent();
    EXPECT_FALSE(ads.ShowInterstitial("level"));
    ads.StopInterstitialCooldown();
    EXPECT_TRUE(ads.ShowInterstitial("level"));
    // The interstitial granted just before was never reported closed, so the refusal that follows
    // comes from this call alone.
    ads.ClearInterstitialTimer();
    EXPECT_FALSE(ads.ShowInterstitial("level"));
    // Changing the timeout doesn't shorten a cooldown already running. The timer has to be started
    // again for the 1 s to count, and then 60 frames are enough.
    config->SetInterstitialTimeout(1);
    ads.ClearInterstitialTimer();
    Step(60);
    EXPECT_TRUE(ads.ShowInterstitial("level")) << "the timeout is read when the cooldown starts";
}

// Two different failures share one event name and differ in the reason: a request refused before
// it reaches the network, and a show the network gives up with its own code. Between them they
// cause one load.
TEST_F(AdManagerTest, AnInterstitialThatIsNotReadyIsReportedAndRefused) {
    ads.interstitialReady = false;
    EXPECT_FALSE(ads.ShowInterstitial("fail_level"));
    EXPECT_TRUE(logs_.Contains("!IsInterstitialReady()"));
    EXPECT_EQ(Described(*analytics),
              (std::vector<std::string>{
                  "ad_interstitial_fail fail_reason=Interstitial is not ready placement=fail_level"}));
    ads.interstitialReady = true;
    ads.ShowInterstitial("level");
    ads.InterstitialAdShowFailedEvent("E7");
    EXPECT_EQ(Described(*analytics).back(), "ad_interstitial_fail fail_reason=E7 placement=level");
    EXPECT_EQ(ads.interstitialLoads, 1);
}

TEST_F(AdManagerTest, ReloadRetriesStopAtTheirLimitUntilALoadSucceeds) {
    // A network whose every load fails.
    ads.onLoadInterstitial = [this] {
        // Reports the failure from inside the load call, so every retry sets up the next one
        // without help from the test.
        ads.InterstitialAdLoadFailedEvent();
    };
    // No load has been asked for yet; this failure sent by hand is what starts the loop.
    ads.InterstitialAdLoadFailedEvent();
    Step(5 * 60 - 1);
    EXPECT_EQ(ads.interstitialLoads, 0) << "each retry waits InterstitialReloadTimeoutSec";
    Step(1);
    EXPECT_EQ(ads.interstitialLoads, 1);
    // Time for 100 more retries after the first, which would make 101 loads. The count stops at
    // 100, so it is the limit that holds it and not the clock.
    Step(5 * 60 * 100);
    EXPECT_EQ(ads.interstitialLoads, 100);
    EXPECT_EQ(ads.InterstitialReloadAttempts(), 100);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "Max interstitial reload attempts reached"));
    Step(5 * 60 * 3);
    EXPECT_EQ(ads.interstitialLoads, 100) << "no retry after the limit";

    // A load that succeeds sets the attempts back to 0, which is what allows retries again after
    // the limit was reached.
    ads.InterstitialAdReadyEvent();
    EXPECT_EQ(ads.InterstitialReloadAttempts(), 0);
    // Without the failing hook the next retry ends the loop: one failure, one wait of 5 s, and
    // load number 101.
    ads.onLoadInterstitial = nullptr;
    ads.InterstitialAdLoadFailedEvent();
    Step(5 * 60);
    EXPECT_EQ(ads.interstitialLoads, 101);
}

// With an empty placement the parameter is left out altogether, so the text is the bare event
// name. The banner's show event carries no parameter list at all and reads "(none)". The
// interstitial refused by the cooldown records no event.
TEST_F(AdManagerTest, EventsLeaveAnEmptyPlacementOutAndTheBannerEventsFollowTheirOwnShape) {
    std::vector<std::string> calls;
    RequestRewarded("", calls);
    ads.RewardedVideoAdClosedEvent();
    EXPECT_FALSE(ads.ShowInterstitial("")) << "the rewarded close started the cooldown";
    // The first call finds no banner loaded and asks for one. Once the network has reported it
    // loaded, the same call shows it.
    ads.DisplayBanner();
    EXPECT_EQ(ads.bannerLoads, 1);
    ads.BannerAdLoadFailedEvent("NO_FILL");
    ads.BannerAdLoadedEvent();
    ads.DisplayBanner();
    EXPECT_EQ(ads.bannerShows, 1);
    EXPECT_EQ(Described(*analytics),
              (std::vector<std::string>{"ad_rewarded_start", "ad_rewarded_cancel",
                                        "ad_banner_fail fail_reason=NO_FILL", "ad_banner_show (none)"}));
    for (const auto& sent : analytics->events)
        EXPECT_EQ(sent.type, Zemra::Core::Analytics::AnalyticsType::Default);
}

}  // namespace ads_testing
