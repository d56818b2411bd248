#pragma once
// A back end of the game ad front, chosen at start-up by the full type name the remote value names
// ("Advertising.MopubMediator"). Its events are what AdvertisingManager republishes as static events.

#include <functional>
#include <string>

#include "ads/advertising/AdTypes.h"
#include "engine/core/Event.h"

namespace engine {
class Component;
}

namespace Advertising {

class IAdMediator {
public:
    virtual ~IAdMediator() = default;

    engine::Event<const ImpressionData&> OnImpressionDataRecieved;
    engine::Event<RewardedFailedType> OnRewardedShowFailed;
    engine::Event<RewardedFailedType> OnInterstitialFailed;
    engine::Event<> OnTryShowInterstitial;
    engine::Event<> OnShowInterstitial;
    engine::Event<> OnCloseInterstitial;
    engine::Event<> OnTryShowRewarded;
    engine::Event<> OnStartShowRewarded;
    engine::Event<> OnClosedRewarded;
    engine::Event<float> OnInterstitialPrepared;  // load latency, seconds
    engine::Event<float> OnRewardedPrepared;

    virtual void Initialize() = 0;
    virtual void ShowInterstitial() = 0;
    // `onComplete` gets whether the reward was earned.
    virtual void ShowRewarded(std::function<void(bool)> onComplete, std::function<void()> onStartShow) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual bool IsBannerReady() const = 0;
};

// The namespace-qualified class name of a component, "Advertising.MopubMediator", as the remote value
// names a mediator.
std::string FullTypeName(const engine::Component& component);

}  // namespace Advertising
