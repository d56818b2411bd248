#pragma once
// The stand-in world with a fresh analytics hub and preference cells, and helpers to put back ends and
// the Facebook start-up component on objects.

#include <memory>
#include <string>

#include "analytics/attribution/FacebookManager.h"
#include "analytics/backends/AmplitudeAnalyticsManager.h"
#include "analytics/backends/AppMetricaAnalyticsManager.h"
#include "analytics/backends/AppsflyerAnalyticsManager.h"
#include "analytics/backends/FacebookAnalyticsManager.h"
#include "analytics/hub/ZemraAdsAnalytics.h"
#include "analytics/ua/IAdsEvents.h"
#include "flow/Saves.h"
#include "services/StandInWorld.h"

namespace analytics_testing {

using namespace Zemra::Core::Analytics;

class AnalyticsWorld : public testing_support::StandInWorld {
protected:
    explicit AnalyticsWorld(const std::string& settingsJson = "{}") : StandInWorld(settingsJson) {
        ZemraAdsAnalytics::ResetInstance();
        game::Saves::ReloadCells();
    }
    void TearDown() override {
        StandInWorld::TearDown();
        ZemraAdsAnalytics::ResetInstance();
    }

    ZemraAdsAnalytics& Hub() { return ZemraAdsAnalytics::Instance(); }

    template <typename T>
    T* AddBackEnd() {
        return Make(std::string(T::kClassName))->template AddComponent<T>();
    }
    // The four back ends, Facebook's waiting for a Facebook start-up component made here too.
    void AddAllBackEnds() {
        facebookManager = Make("FacebookManager")->AddComponent<Zemra::Core::Analytics::FacebookManager>();
        facebook = AddBackEnd<FacebookAnalyticsManager>();
        facebook->SetFacebookManager(facebookManager);
        appMetrica = AddBackEnd<AppMetricaAnalyticsManager>();
        appsflyer = AddBackEnd<AppsflyerAnalyticsManager>();
        amplitude = AddBackEnd<AmplitudeAnalyticsManager>();
    }
    // Frames until the Facebook SDK reports itself ready.
    bool StepUntilFacebookReady(int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !(facebookManager && facebookManager->IsInitialized().Value()); ++i)
            Step();
        return facebookManager && facebookManager->IsInitialized().Value();
    }

    Zemra::Core::Analytics::FacebookManager* facebookManager = nullptr;
    FacebookAnalyticsManager* facebook = nullptr;
    AppMetricaAnalyticsManager* appMetrica = nullptr;
    AppsflyerAnalyticsManager* appsflyer = nullptr;
    AmplitudeAnalyticsManager* amplitude = nullptr;
};

// The ad service's notifications, raised by the test.
class FakeAdsEvents : public Zemra::Core::Ads::IAdsEvents {
public:
    engine::Event<>& EventRewardedVideoAdRewarded() override { return rewarded; }
    engine::Event<>& EventInterstitialAdClosed() override { return interstitialClosed; }
    engine::Event<>& EventRewardedVideoAdClicked() override { return rewardedClicked; }
    engine::Event<>& EventInterstitialAdClicked() override { return interstitialClicked; }
    engine::Event<>& EventBannerAdClicked() override { return bannerClicked; }

    engine::Event<> rewarded, interstitialClosed, rewardedClicked, interstitialClicked, bannerClicked;
};

}  // namespace analytics_testing
