#pragma once
// The one ad service of the program: rewarded videos, interstitials and banners, whatever network (or
// simulator) serves them. The container binds the simulator by default; the MoPub installer replaces it
// when the mediation network is the chosen back end ("ads.backend").
//
// Listeners subscribe to the events (a Connection ends a subscription); every callback a caller hands to
// TryShowRewardedVideo may be empty.

#include <functional>
#include <string>

#include "analytics/hub/AnalyticsType.h"
#include "analytics/ua/IAdsEvents.h"
#include "engine/core/Event.h"

namespace Zemra::Core::Ads {

using AdAction = std::function<void()>;
using AdErrorAction = std::function<void(const std::string& errorCode)>;
using Zemra::Core::Analytics::AnalyticsStatus;

class IAds : public IAdsEvents {
public:
    virtual ~IAds() = default;

    // The 13 events (the first carries whether a rewarded ad is now available); subscribe and raise
    // through these. Five of them are what the user-acquisition milestones count (IAdsEvents).
    engine::Event<bool>& EventRewardedVideoAvailabilityChanged() {
        return m_eventRewardedVideoAvailabilityChanged;
    }
    engine::Event<>& EventRewardedVideoAdShowFailed() { return m_eventRewardedVideoAdShowFailed; }
    engine::Event<>& EventRewardedVideoAdRequested() { return m_eventRewardedVideoAdRequested; }
    engine::Event<>& EventRewardedVideoAdStarted() { return m_eventRewardedVideoAdStarted; }
    engine::Event<>& EventRewardedVideoAdRewarded() override { return m_eventRewardedVideoAdRewarded; }
    engine::Event<>& EventRewardedVideoAdClicked() override { return m_eventRewardedVideoAdClicked; }
    engine::Event<>& EventRewardedVideoAdCanceled() { return m_eventRewardedVideoAdCanceled; }
    engine::Event<>& EventRewardedVideoAdClosed() { return m_eventRewardedVideoAdClosed; }
    engine::Event<>& EventInterstitialAdRequested() { return m_eventInterstitialAdRequested; }
    engine::Event<>& EventInterstitialAdClicked() override { return m_eventInterstitialAdClicked; }
    engine::Event<>& EventInterstitialAdClosed() override { return m_eventInterstitialAdClosed; }
    engine::Event<>& EventInterstitialAdShowFailed() { return m_eventInterstitialAdShowFailed; }
    engine::Event<>& EventBannerAdClicked() override { return m_eventBannerAdClicked; }

    virtual bool IsSkipRewardedVideo() const = 0;
    virtual void SetIsSkipRewardedVideo(bool skip) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsSkipInterstitial() const = 0;
    virtual void SetIsSkipInterstitial(bool skip) = 0;
    virtual bool IsInterstitialAvailable() const = 0;

    virtual void TryShowRewardedVideo(AdAction onClosed, AdAction onFinished, AdAction onFinishedSuccess,
                                      AdErrorAction onError, const std::string& placement) = 0;
    // True when an interstitial was started.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ClearInterstitialTimer() = 0;
    virtual void StopInterstitialCooldown() = 0;
    // The user's consent for sharing ad data changed.
    virtual void OnShareAdsDataValueSet(AnalyticsStatus status) = 0;

private:
    engine::Event<bool> m_eventRewardedVideoAvailabilityChanged;
    engine::Event<> m_eventRewardedVideoAdShowFailed;
    engine::Event<> m_eventRewardedVideoAdRequested;
    engine::Event<> m_eventRewardedVideoAdStarted;
    engine::Event<> m_eventRewardedVideoAdRewarded;
    engine::Event<> m_eventRewardedVideoAdClicked;
    engine::Event<> m_eventRewardedVideoAdCanceled;
    engine::Event<> m_eventRewardedVideoAdClosed;
    engine::Event<> m_eventInterstitialAdRequested;
    engine::Event<> m_eventInterstitialAdClicked;
    engine::Event<> m_eventInterstitialAdClosed;
    engine::Event<> m_eventInterstitialAdShowFailed;
    engine::Event<> m_eventBannerAdClicked;
};

}  // namespace Zemra::Core::Ads
