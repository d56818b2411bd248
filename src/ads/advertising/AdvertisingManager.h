#pragma once
// The game's ad front (FlowServices::Ads()): the one object gameplay and screens ask for a rewarded
// video, an interstitial or a banner, by placement. It hands every request to the framework's ad service
// (IAds), which its start-up routine fetches from the service locator one frame after it starts, and
// republishes the chosen mediator's notifications as static events carrying the current placement.
//
// Until the ad service is known, a rewarded request fails with "-1" and no interstitial is available.
// Rewarded callbacks always come on a later frame than the request (the service answers some at once). Without a mediator of the remotely named type the static events stay silent (logged).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/advertising/AdTypes.h"
#include "ads/advertising/IAdMediator.h"
#include "ads/core/IAds.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "flow/FlowServices.h"
#include "flow/RemoteConfig.h"
#include "vocabulary/SceneSingleton.h"

namespace Advertising {

class AdvertisingManager : public game::SceneSingleton<AdvertisingManager>, public game::IGameAds {
    TITAN_CLASS(AdvertisingManager)
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string&)>;

    static constexpr const char* NOT_READY_ERROR = "-1";

    // Each carries the placement of the ad concerned.
    static inline engine::StaticEvent<const std::string&, const ImpressionData&> OnImpressionDataRecieved;
    static inline engine::StaticEvent<const std::string&, RewardedFailedType> OnRewardedShowFailed;
    static inline engine::StaticEvent<const std::string&, RewardedFailedType> OnInterstitialFailed;
    static inline engine::StaticEvent<const std::string&> OnTryShowInterstitial;
    static inline engine::StaticEvent<const std::string&> OnShowInterstitial;
    static inline engine::StaticEvent<const std::string&> OnCloseInterstitial;
    static inline engine::StaticEvent<const std::string&> OnTryShowRewarded;
    static inline engine::StaticEvent<const std::string&> OnStartShowRewarded;
    static inline engine::StaticEvent<const std::string&> OnCloseRewarded;
    // The load latency, seconds.
    static inline engine::StaticEvent<float> OnInterstitialPrepared;
    static inline engine::StaticEvent<float> OnRewardedPrepared;

    void Fields(engine::FieldVisitor& f) override;

    // --- the front ---
    void ShowRewarded(const std::string& placement, Action onClosed, Action onFinished,
                      Action onFinishedSuccess, ErrorAction onError);
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner();
    void HideBanner();
    bool IsInterstitialAvailable() const;
    // Starts the start-up routine (once).
    void Initialize();
    void StartInitialization() override { Initialize(); }

    // The run's one-shot callback for the next interstitial close.
    void SetOnRewardedInterstitialCallback(Action callback) {
        _onRewardedInterstitialCallback = std::move(callback);
    }

    Zemra::Core::Ads::IAds* Ads() const { return _ads.get(); }
    IAdMediator* Mediator() const;
    bool IsInterstitialShowing() const { return _isInterstitialShowing; }
    bool IsRewardedShowing() const { return _isRewardedShowing; }
    double NextAvailableInterstitialTime() const { return _nextAvailableInterstitialTime; }
    const std::string& InterstitialPlacement() const { return _interstitialPlacement; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine StartUp();
    void ChooseMediator();
    void Subscribe();
    std::string MediatorType() const;
    std::string ImpressionPlacement() const;

    engine::Handle<game::RemoteConfigInt> _startInterstitialLevel;
    engine::Handle<game::RemoteConfigInt> _afterInterstitialCooldown;
    engine::Handle<game::RemoteConfigInt> _afterRewardedCooldown;
    engine::Handle<game::RemoteConfigBool> _bannerAvailabilityConfig;
    engine::Handle<game::RemoteConfigInt> _bannerStartLevelConfig;
    engine::Handle<game::RemoteConfigString> _mediatorType;

    Action _onRewardedInterstitialCallback;
    std::string _interstitialPlacement;
    std::string _rewardedPlacement;
    double _nextAvailableInterstitialTime = 0;
    bool _isInterstitialShowing = false;
    bool _isRewardedShowing = false;
    IAdMediator* _mediator = nullptr;
    engine::Handle<engine::Component> _mediatorComponent;
    std::shared_ptr<Zemra::Core::Ads::IAds> _ads;
    bool _started = false;
    std::vector<engine::ScopedConnection> _mediatorHandlers;
};

}  // namespace Advertising
