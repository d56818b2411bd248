// The game's ad front over a loaded game scene: it reaches the framework's ad service through the
// service locator, keeps only the remotely named mediator and republishes its notifications with the
// placement; before the service is known, requests fail cleanly.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/FakeAdManager.h"
#include "ads/Registration.h"
#include "ads/advertising/AdvertisingManager.h"
#include "ads/advertising/Mediators.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/AssetLibrary.h"
#include "engine/scene/SceneManager.h"
#include "flow/FlowServices.h"
#include "flow/Registration.h"
#include "framework/core/Registration.h"
#include "framework/core/context/ProjectContext.h"
#include "support/EngineFixture.h"

namespace ads_testing {

using Advertising::AdvertisingManager;
using Advertising::ImpressionData;

// A mediator that only counts its start.
class TestMediatorA : public Advertising::InertMediator {
    TITAN_CLASS(TestMediatorA)
public:
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

// Inherits the start counter, so the two differ in their class name, which is what the remote
// setting selects by.
class TestMediatorB : public TestMediatorA {
    TITAN_CLASS(TestMediatorB)
};

// Holds the whole chain from the game's ad front to a fake network. Tests send requests through
// the front, then play the network's part by calling the notification methods of `ads`, which is
// the same object the front finds.
class AdvertisingTest : public testing_support::EngineTest {
protected:
    // The order matters: the component classes are registered before a scene file names them, the
    // library exists before the scene manager that refers to it, and the ad service is bound
    // before a scene with the front is loaded.
    AdvertisingTest() {
        auto& registry = engine::ClassRegistry::Global();
        engine::RegisterCoreClasses(registry);
        game::RegisterFlowClasses(registry);
        Zemra::Core::RegisterFrameworkCoreClasses(registry);
        Zemra::Core::Ads::RegisterAdsClasses(registry);
        registry.RegisterComponent<TestMediatorA>({"Behaviour"});
        registry.RegisterComponent<TestMediatorB>({"Behaviour"});
        Eng().MutableProject().scenes = {"Startup", "Game"};
        library = std::make_unique<engine::AssetLibrary>("memory");
        // The test sets no remote value, so the default decides: TestMediatorA is the mediator to
        // keep.
        library->AddFile("data/MediatorTypeRemote.json",
                         R"({"class": "RemoteConfigString", "fields": {"_key": "mediator_type",
                             "_defaultValue": "ads_testing.TestMediatorA"}})");
        library->AddFile(
            "data/CooldownRemote.json",
            R"({"class": "RemoteConfigInt", "fields": {"_key": "cooldown", "_defaultValue": 45}})");
        scenes = std::make_unique<engine::SceneManager>(Eng(), *library);
        context = std::make_unique<Zemra::Core::ProjectContext>(scenes.get());
        // No config is handed over, yet a cooldown still has to follow a closed interstitial, as
        // the cooldown test relies on.
        ads->SetDependencies(nullptr, analytics);
        // The container shares ownership of the fake with the fixture, so both hold one object and
        // its counters show what the front really asked for.
        context->Container().Bind<Zemra::Core::Ads::IAds>().FromInstance(
            std::static_pointer_cast<Zemra::Core::Ads::IAds>(ads));
    }
    void TearDown() override {
        // The engine goes first, because its live components may still reach the context, the
        // scenes or the library. The rest follows in the reverse order of its creation.
        engine_.reset();
        context.reset();
        scenes.reset();
        library.reset();
    }

    // The game scene with the locator and the ad front on an object with both test mediators.
    AdvertisingManager* LoadGame(const std::string& mediatorType = "MediatorTypeRemote") {
        // The scene text is put together around `mediatorType`, the name of the data file the
        // front reads its mediator's type from. The locator is listed ahead of the front, and both
        // test mediators sit on the front's own object.
        library->AddFile("scenes/Game.json", R"({"objects": [
            {"name": "ServiceLocator", "components": [{"class": "MIServiceLocator"}]},
            {"name": "Advertising", "components": [
                {"class": "AdvertisingManager", "fields": {"_mediatorType": ")" +
                                                 mediatorType +
                                                 R"(", "_afterInterstitialCooldown": "CooldownRemote"}},
                {"class": "TestMediatorA"}, {"class": "TestMediatorB"}]}]})");
        // A failed load gives null, which each test asserts against before it uses the front.
        if (!scenes->LoadScene("Game", engine::LoadSceneMode::Single))
            return nullptr;
        return AdvertisingManager::Instance();
    }
    // Loaded and started: the service is known and the mediator chosen.
    AdvertisingManager* StartGame() {
        AdvertisingManager* front = LoadGame();
        if (front) {
            // Initialize only begins the start-up; the two frames after it let the front find the
            // service and settle on its mediator. LoadGame alone leaves the front without a
            // service.
            front->Initialize();
            Step(2);
        }
        return front;
    }
    void RequestRewarded(AdvertisingManager& front, const std::string& placement) {
        // The callbacks write to the fixture's `calls` and not to a local of the caller, since the
        // front may run them a frame after the request has returned.
        front.ShowRewarded(
            placement, [this] { calls.push_back("closed"); }, [this] { calls.push_back("finished"); },
            [this] { calls.push_back("success"); },
            [this](const std::string& code) { calls.push_back("error " + code); });
    }

    std::unique_ptr<engine::AssetLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<Zemra::Core::ProjectContext> context;
    std::shared_ptr<FakeAdManager> ads = std::make_shared<FakeAdManager>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::vector<std::string> calls;
};

TEST_F(AdvertisingTest, ARewardedRequestHidesTheBannerThenHandsTheSameCallbacksOn) {
    AdvertisingManager* front = StartGame();
    ASSERT_NE(front, nullptr);
    // The front found the very object bound in the constructor, so notifications sent to `ads`
    // reach the callbacks given to the front.
    ASSERT_EQ(front->Ads(), ads.get());
    EXPECT_EQ(&game::FlowServices::Ads(), static_cast<game::IGameAds*>(front));
    RequestRewarded(*front, "lifes_upgrade");
    EXPECT_EQ(ads->bannerHides, 1);
    EXPECT_EQ(ads->Placement(), "lifes_upgrade");
    ads->RewardedVideoAdOpenedEvent();
    ads->RewardedVideoAdRewardedEvent();
    ads->RewardedVideoAdClosedEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "closed", "success"}));

    calls.clear();
    ads->rewardedReady = false;
    RequestRewarded(*front, "result_screen_multi_coins");
    EXPECT_TRUE(calls.empty()) << "never inside the request";
    // The ad service reports "error -1" inside the request, but the front holds it back to the
    // next frame, so its callers are never called back while still asking. The skipped video
    // further down is delayed the same way.
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"error -1"}));
    ads->rewardedReady = true;
    ads->SetIsSkipRewardedVideo(true);
    calls.clear();
    RequestRewarded(*front, "crit_upgrade");
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "finished", "closed"}));
}

TEST_F(AdvertisingTest, AnInterstitialRequestWithNoneAvailableOnlyStoresThePlacement) {
    AdvertisingManager* front = StartGame();
    ASSERT_NE(front, nullptr);
    ads->interstitialReady = false;
    // Drops whatever the start-up recorded, so the empty list at the end speaks for this request
    // alone.
    analytics->events.clear();
    front->ShowInterstitial("fail_level");
    EXPECT_EQ(front->InterstitialPlacement(), "fail_level");
    // Availability is checked before the banner is hidden. A request that can't be met must leave
    // the banner on screen and reach neither the service nor the analytics.
    EXPECT_EQ(ads->bannerHides, 0);
    EXPECT_EQ(ads->interstitialShows, 0);
    EXPECT_TRUE(analytics->events.empty());
}

// The front checks readiness but not the cooldown. The second request therefore hides the banner
// again, making 2 hides, and is turned down only by the service, so the shows stay at 1.
TEST_F(AdvertisingTest, InsideTheCooldownTheFrontAsksAndTheServiceRefuses) {
    AdvertisingManager* front = StartGame();
    ASSERT_NE(front, nullptr);
    front->ShowInterstitial("before_result_screen");
    EXPECT_EQ(ads->interstitialShows, 1);
    ads->InterstitialAdClosedEvent();
    front->ShowInterstitial("before_result_screen");
    EXPECT_EQ(ads->bannerHides, 2) << "readiness alone passes the front";
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Interstitial Cooldown"));
}

TEST_F(AdvertisingTest, OnlyTheNamedMediatorStaysAndStartsOnce) {
    AdvertisingManager* front = StartGame();
    ASSERT_NE(front, nullptr);
    // A second Initialize must not start the mediator again, so its counter stays at 1.
    front->Initialize();
    Step(2);
    engine::SceneObject* object = front->Object();
    auto* a = object->GetComponent<TestMediatorA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->initialized, 1);
    // One mediator is left of the two in the scene: the one not named was removed from the object.
    EXPECT_EQ(object->GetComponents<Advertising::IAdMediator>().size(), 1u);
    EXPECT_EQ(front->Mediator(), static_cast<Advertising::IAdMediator*>(a));
}

TEST_F(AdvertisingTest, WithoutAMatchingMediatorNothingIsDestroyedAndTheShowsStillWork) {
    // The name matches neither component, so the front has no mediator to choose and only warns.
    library->AddFile(
        "data/OtherTypeRemote.json",
        R"({"class": "RemoteConfigString", "fields": {"_key": "m", "_defaultValue": "Advertising.None"}})");
    AdvertisingManager* front = LoadGame("OtherTypeRemote");
    ASSERT_NE(front, nullptr);
    front->Initialize();
    Step(2);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no mediator of type \"Advertising.None\""));
    EXPECT_EQ(front->Object()->GetComponents<Advertising::IAdMediator>().size(), 2u);
    // Both mediators stay on the object, unstarted. The interstitial still shows because requests
    // go to the ad service and not through a mediator.
    EXPECT_EQ(front->Object()->GetComponent<TestMediatorA>()->initialized, 0);
    front->ShowInterstitial("fail_level");
    EXPECT_EQ(ads->interstitialShows, 1);
}

// LoadGame without Initialize leaves the front with no service. The rewarded request still owes
// its caller an answer, which comes a frame later, while the interstitial and banner requests
// simply do nothing.
TEST_F(AdvertisingTest, RequestsBeforeTheServiceIsKnownFailCleanly) {
    AdvertisingManager* front = LoadGame();
    ASSERT_NE(front, nullptr);
    RequestRewarded(*front, "crit_upgrade");
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"error -1"}));
    EXPECT_FALSE(front->IsInterstitialAvailable());
    front->ShowInterstitial("fail_level");
    front->ShowBanner();
    // The counters never go down, so a sum of 0 means each of them is 0.
    EXPECT_EQ(ads->interstitialShows + ads->bannerLoads + ads->rewardedShows, 0);
}

TEST_F(AdvertisingTest, TheMediatorsNotificationsComeBackAsStaticEventsWithThePlacement) {
    AdvertisingManager* front = StartGame();
    ASSERT_NE(front, nullptr);
    auto* mediator = front->Object()->GetComponent<TestMediatorA>();
    std::vector<std::string> seen;
    // The events are static and outlive the test, so the connections must be dropped at its end.
    // Declared after `seen`, they go before the list their handlers write to.
    std::vector<engine::ScopedConnection> listening;
    listening.emplace_back(AdvertisingManager::OnShowInterstitial.Subscribe(
        [&](const std::string& placement) { seen.push_back("show " + placement); }));
    listening.emplace_back(AdvertisingManager::OnCloseInterstitial.Subscribe(
        [&](const std::string& placement) { seen.push_back("close " + placement); }));
    listening.emplace_back(AdvertisingManager::OnInterstitialFailed.Subscribe(
        [&](const std::string& placement, Advertising::RewardedFailedType type) {
            seen.push_back("failed " + placement + " " + std::string(engine::EnumName(type)));
        }));
    listening.emplace_back(AdvertisingManager::OnImpressionDataRecieved.Subscribe(
        [&](const std::string& placement, const ImpressionData& data) {
            seen.push_back("impression '" + placement + "' " + data.NetworkName);
        }));
    listening.emplace_back(AdvertisingManager::OnRewardedPrepared.Subscribe([&](float latency) {
        seen.push_back("rewarded prepared " + std::to_string(static_cast<int>(latency)));
    }));

    // Comes before any interstitial request, so there is no placement yet and the impression is
    // reported with an empty one.
    mediator->OnImpressionDataRecieved.Raise(ImpressionData{std::nullopt, "AdColony", "Banner"});
    // With no ad ready the request only stores "fail_level". The mediator's notifications are then
    // raised by hand, with no show by the service mixed in.
    ads->interstitialReady = false;
    front->ShowInterstitial("fail_level");
    mediator->OnShowInterstitial.Raise();
    EXPECT_TRUE(front->IsInterstitialShowing());
    mediator->OnInterstitialFailed.Raise(Advertising::RewardedFailedType::NoVideoAvailable);
    mediator->OnImpressionDataRecieved.Raise(ImpressionData{0.01, "Vungle", "Fullscreen"});
    bool oneShot = false;
    // Each run flips the flag, so a second run would turn it back to false. True after two closes
    // proves that the callback was dropped after the first.
    front->SetOnRewardedInterstitialCallback([&] { oneShot = !oneShot; });
    mediator->OnCloseInterstitial.Raise();
    // The first close reports "fail_level" and clears the placement, so this one is republished as
    // "close " with nothing after it.
    mediator->OnCloseInterstitial.Raise();
    mediator->OnRewardedPrepared.Raise(2.0f);

    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "impression '' AdColony", "show fail_level", "failed fail_level NoVideoAvailable",
                  "impression 'fail_level' Vungle", "close fail_level", "close ", "rewarded prepared 2"}));
    EXPECT_TRUE(oneShot) << "run once";
    EXPECT_FALSE(front->IsInterstitialShowing());
    // The 45 s are the default of CooldownRemote, counted from the close in real time.
    EXPECT_NEAR(front->NextAvailableInterstitialTime(), Eng().GetTime().realtimeSinceStartup + 45, 1e-6);

    // Disabling the object withdraws the front as the game's ad service and ends its listening to
    // the mediator. The test's own handlers are still connected, so the list staying at 7 shows
    // that the front republished nothing.
    front->Object()->SetActive(false);
    EXPECT_NE(&game::FlowServices::Ads(), static_cast<game::IGameAds*>(front));
    mediator->OnShowInterstitial.Raise();
    EXPECT_EQ(seen.size(), 7u) << "no handlers while disabled";
}

}  // namespace ads_testing
