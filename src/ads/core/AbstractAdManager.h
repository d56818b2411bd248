#pragma once
// Everything of the ad service that does not depend on the network: the rewarded flow with its four
// caller callbacks, the interstitial cooldown and reload loop, banner bookkeeping and the ad analytics
// events. A network's subclass starts and drives its SDK and forwards each SDK notification to the
// matching protected notification method here.
//
// Every caller callback is invoked at most once: it is moved out of its field before it runs, so a late,
// repeated or reordered notification (reward after close, reward twice, close twice) never calls it
// again. All calls, notifications and timer callbacks come on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AbstractAdConfig.h"
#include "ads/core/IAds.h"
#include "analytics/hub/IAnalytics.h"
#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"

namespace Zemra::Core::Ads {

class AbstractAdManager : public IAds, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    static constexpr const char* REWARDED_NOT_READY = "RewardedVideo is not ready";
    static constexpr const char* INTERSTITIAL_NOT_READY = "Interstitial is not ready";

    AbstractAdManager();
    ~AbstractAdManager() override;

    // The configuration (AbstractAdConfig) and the analytics hub (IAnalytics; a dummy that drops every
    // event when none is bound). A subclass with its own Inject calls this first.
    void Inject(engine::di::Container& container);
    // For tests and tools that make a manager without a container.
    void SetDependencies(std::shared_ptr<AbstractAdConfig> config,
                         std::shared_ptr<Analytics::IAnalytics> analytics);

    // Run once by the container: the subclass subscribes to its SDK's notifications.
    void Initialize() override { OnInitialize(); }
    void Dispose() override {}

    // --- IAds ---
    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool skip) override { m_isSkipRewardedVideo = skip; }
    bool IsRewardedVideoAvailable() const override { return IsRewardedVideoReady(); }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool skip) override { m_isSkipInterstitial = skip; }
    bool IsInterstitialAvailable() const override { return IsInterstitialReady(); }

    void TryShowRewardedVideo(AdAction onClosed, AdAction onFinished, AdAction onFinishedSuccess,
                              AdErrorAction onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void ClearInterstitialTimer() override { StartInterstitialCooldown(); }
    void StopInterstitialCooldown() override;
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { SendStatus = status; }

    // The consent state for sharing ad data.
    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;
    bool IsShareAdsData() const { return Analytics::IsEnabled(SendStatus); }

    bool IsInterstitialCooldown() const { return m_isInterstitialCooldown; }
    int InterstitialReloadAttempts() const { return m_interstitialReloadAttempts; }
    const std::string& Placement() const { return m_placement; }

    // The failure events ("ad_rewarded_fail", "ad_interstitial_fail"): "fail_reason", then "placement"
    // when it is not empty.
    static void OnAdFailedEvent(Analytics::IAnalytics* analytics, const std::string& eventName,
                                const std::string& errorCode, const std::string& placement);

protected:
    // Base: raises EventRewardedVideoAdRequested. An override calls the base first.
    virtual void ShowRewardedVideo();
    // Base: raises EventInterstitialAdRequested. An override calls the base first.
    virtual void ShowInterstitial();
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void OnInitialize() = 0;

    // --- the network's notifications ---
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdClosedEvent();
    void InterstitialAdClickedEvent();
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const std::string& errorCode);
    void BannerAdClickedEvent();

    void OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                         const std::string& placement);

    std::shared_ptr<AbstractAdConfig> m_adsConfig;
    std::shared_ptr<Analytics::IAnalytics> m_analytics;
    std::string m_placement;
    bool m_isBannerLoaded = false;

private:
    void SendPlacementEvent(const std::string& eventName, const std::string& placement);
    void RewardGranted();
    void StartInterstitialCooldown();
    void ReloadInterstitial();

    int m_interstitialReloadAttempts = 0;
    bool m_isInterstitialCooldown = false;
    bool m_rewardedVideoAdClosed = false;
    bool m_rewardedVideoAdRewarded = false;
    AdAction m_onRewardedVideoAdClosedCommonAction;
    AdAction m_onRewardedVideoAdFinishedCommonAction;
    AdAction m_onRewardedVideoAdFinishedSuccessAction;
    AdErrorAction m_onRewardedVideoAdErrorAction;
    engine::Disposable m_interCooldown;
    engine::Disposable m_interReload;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    std::vector<engine::ScopedConnection> m_debugSwitches;
};

// The debug console's two skip switches ("Ads: skip rewarded videos", "Ads: skip interstitials") bound
// to `ads`; they go when the connections do.
std::vector<engine::ScopedConnection> AddSkipSwitches(IAds& ads);

}  // namespace Zemra::Core::Ads
