#pragma once
// The ad service over the MoPub mediation SDK: starts it with the keys of twelve mediated networks, keeps
// one banner, one interstitial and one rewarded video loaded, forwards every SDK notification to the
// network-neutral base, passes the ad-data consent on and reports each impression with its revenue.
// Rewarded loads that fail are retried every 2 seconds for as long as they fail.
//
// The SDK is reached through services::mopub::IMoPubSdk (bound by the MoPub installer; the stand-in on
// this platform).

#include <memory>
#include <string>
#include <vector>

#include "ads/core/AbstractAdManager.h"
#include "ads/mopub/MoPubAdConfig.h"
#include "engine/platform/Secret.h"
#include "services/mopub/IMoPubSdk.h"

namespace Zemra::Ads::Mopub {

class MoPubAdManager : public Zemra::Core::Ads::AbstractAdManager {
public:
    static constexpr double REWARDED_RETRY_SECONDS = 2;
    static constexpr double NO_LOCATION = 99999;

    ~MoPubAdManager() override;

    // The base's dependencies, the SDK and the configuration as a MoPubAdConfig.
    void Inject(engine::di::Container& container);

    // Declaring the protected ShowInterstitial() below would hide this one.
    bool ShowInterstitial(const std::string& placement) override {
        return AbstractAdManager::ShowInterstitial(placement);
    }
    void HideBanner() override;
    void OnShareAdsDataValueSet(Zemra::Core::Ads::AnalyticsStatus status) override;

    // The SDK start (run by the MoPub waiter).
    void InitializeMoPub();
    std::vector<services::mopub::MediatedNetwork> GetMediatedNetworks() const;
    void LoadRewardVideo();

    // The test preference of each unit when set (MoPubTestManager), else the configured key.
    engine::Secret BannerAdUnit() const;
    engine::Secret InterstitialAdUnit() const;
    engine::Secret RewardedAdUnit() const;

protected:
    void ShowBanner() override;
    void ShowRewardedVideo() override;
    void ShowInterstitial() override;
    void LoadInterstitial() override;
    void LoadBanner() override;
    bool IsRewardedVideoReady() const override;
    bool IsInterstitialReady() const override;
    void OnInitialize() override;

private:
    void OnSdkInitialized();
    void OnImpressionTracked(const std::string& json);

    std::shared_ptr<services::mopub::IMoPubSdk> m_sdk;
    std::shared_ptr<MoPubAdConfig> m_config = std::make_shared<MoPubAdConfig>();
    std::vector<engine::ScopedConnection> m_sdkEvents;
    engine::Disposable m_rewardedRetry;
};

}  // namespace Zemra::Ads::Mopub
