/*
 * Counts the loads and shows that the base manager asks of its network, and answers the base's
 * readiness questions from two public flags. The using declarations make the base's notification
 * handlers public, so a test calls them itself to play what a network would report. A hook on the
 * interstitial load lets that report come from inside the load call.
 */
#pragma once
// An ad manager over no network: the test says what is ready and plays the network's notifications.

#include <functional>
#include <string>
#include <vector>

#include "ads/core/AbstractAdManager.h"

namespace ads_testing {

class FakeAdManager : public Zemra::Core::Ads::AbstractAdManager {
public:
    bool rewardedReady = true;
    bool interstitialReady = true;
    int interstitialLoads = 0;
    int bannerLoads = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    int rewardedShows = 0;
    int interstitialShows = 0;
    // Run by each interstitial load (a network that fails every load, say).
    std::function<void()> onLoadInterstitial;

    using AbstractAdManager::BannerAdClickedEvent;
    using AbstractAdManager::BannerAdLoadedEvent;
    using AbstractAdManager::BannerAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdClosedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdReadyEvent;
    using AbstractAdManager::InterstitialAdShowFailedEvent;
    using AbstractAdManager::RewardedVideoAdClosedEvent;
    using AbstractAdManager::RewardedVideoAdOpenedEvent;
    using AbstractAdManager::RewardedVideoAdRewardedEvent;
    using AbstractAdManager::RewardedVideoAdShowFailedEvent;
    using AbstractAdManager::ShowInterstitial;

    void HideBanner() override { ++bannerHides; }

protected:
    void ShowRewardedVideo() override {
        AbstractAdManager::ShowRewardedVideo();
        ++rewardedShows;
    }
    // Stays protected although the using declaration publishes the base's ShowInterstitial
    // overloads: a member with the same signature hides the one the declaration brings in.
    void ShowInterstitial() override {
        AbstractAdManager::ShowInterstitial();
        ++interstitialShows;
    }
    void ShowBanner() override { ++bannerShows; }
    // The count rises before the hook runs, so a hook that fails the load and so causes another
    // finds this attempt already counted.
    void LoadInterstitial() override {
        ++interstitialLoads;
        if (onLoadInterstitial)
            onLoadInterstitial();
    }
    void LoadBanner() override { ++bannerLoads; }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void OnInitialize() override {}
};

}  // namespace ads_testing
