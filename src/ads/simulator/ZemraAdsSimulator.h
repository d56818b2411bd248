#pragma once
// The ad service where no ad network runs (the default IAds): it shows nothing, and a rewarded request
// plays out the configured outcome DelayToEndAds seconds later (real time) with the events a real
// rewarded ad raises, so that reward flows can be exercised. Interstitials and banners are inert, and no
// analytics event is sent. The pending outcome is cancelled when the simulator goes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAds.h"
#include "ads/simulator/ZemraAdsSimulationConfig.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"

namespace Zemra::Core::Ads {

class ZemraAdsSimulator : public IAds {
public:
    ZemraAdsSimulator();
    explicit ZemraAdsSimulator(std::shared_ptr<ZemraAdsSimulationConfig> config);
    ~ZemraAdsSimulator() override;

    // The bound ZemraAdsSimulationConfig (a default one when none is bound).
    void Inject(engine::di::Container& container);

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool skip) override { m_isSkipRewardedVideo = skip; }
    bool IsRewardedVideoAvailable() const override;
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool skip) override { m_isSkipInterstitial = skip; }
    bool IsInterstitialAvailable() const override { return true; }

    void TryShowRewardedVideo(AdAction onClosed, AdAction onFinished, AdAction onFinishedSuccess,
                              AdErrorAction onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string&) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    ZemraAdsSimulationConfig& Config() { return *m_simulationConfig; }
    bool IsRewardShowing() const { return m_isRewardShowing; }

    // Prepared for the request being simulated.
    AdAction RewardWatchedCallback;
    AdAction RewardClosedCallback;
    AdAction NoInternetCallback;

private:
    void Simulate(AdAction outcome);
    void AddDebugItems();

    std::shared_ptr<ZemraAdsSimulationConfig> m_simulationConfig;
    bool m_isRewardShowing = false;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    engine::Disposable m_endOfAd;
    std::vector<engine::ScopedConnection> m_debugItems;
};

}  // namespace Zemra::Core::Ads
