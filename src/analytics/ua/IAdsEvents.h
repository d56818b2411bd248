#pragma once
// The ad service's notifications that the user-acquisition milestones count: an ad watched (a rewarded
// video rewarded, an interstitial closed) and an ad clicked. The ad service (IAds) implements this and
// binds it in the container next to IAds:
//
//   container.Bind<IAds, Zemra::Core::Ads::IAdsEvents>().To<MoPubAds>().AsSingle();
//
// Without a binding the milestones of watched ads simply never move.

#include "engine/core/Event.h"

namespace Zemra::Core::Ads {

class IAdsEvents {
public:
    virtual ~IAdsEvents() = default;
    virtual engine::Event<>& EventRewardedVideoAdRewarded() = 0;
    virtual engine::Event<>& EventInterstitialAdClosed() = 0;
    virtual engine::Event<>& EventRewardedVideoAdClicked() = 0;
    virtual engine::Event<>& EventInterstitialAdClicked() = 0;
    virtual engine::Event<>& EventBannerAdClicked() = 0;
};

}  // namespace Zemra::Core::Ads
