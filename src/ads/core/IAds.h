#pragma once
// The one ad service of the program: rewarded videos, interstitials and banners, whatever network (or
// simulator) serves them. The container binds the simulator by default; the MoPub installer replaces it
// when the mediation network is the chosen back end ("ads.backend").
//
// Listeners subscribe to the events (a Connection ends a subscription); every callback a caller hands to
// TryShowRewardedVideo may be empty.

#include <functional>
#include <string>

#include "ads/core/AdAnalytics.h"
#include "engine/core/Event.h"

namespace Zemra::Core::Ads {

using AdAction = std::function<void()>;
using AdErrorAction = std::function<void(const std::string& errorCode)>;

class IAds {
public:
    virtual ~IAds() = default;

    // A rewarded ad is now available (or no longer).
    engine::Event<bool> EventRewardedVideoAvailabilityChanged;
    engine::Event<> EventRewardedVideoAdShowFailed;
    engine::Event<> EventRewardedVideoAdRequested;
    engine::Event<> EventRewardedVideoAdStarted;
    engine::Event<> EventRewardedVideoAdRewarded;
    engine::Event<> EventRewardedVideoAdClicked;
    engine::Event<> EventRewardedVideoAdCanceled;
    engine::Event<> EventRewardedVideoAdClosed;
    engine::Event<> EventInterstitialAdRequested;
    engine::Event<> EventInterstitialAdClicked;
    engine::Event<> EventInterstitialAdClosed;
    engine::Event<> EventInterstitialAdShowFailed;
    engine::Event<> EventBannerAdClicked;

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
};

}  // namespace Zemra::Core::Ads
