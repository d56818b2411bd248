/*
 * Passes the game's ad requests to the ad service and turns a mediator's notifications into static
 * events. OnEnable makes this object the game's ad front, Initialize starts a routine, and one
 * frame later StartUp fetches the service and picks the mediator. Requests go out through _ads and
 * notifications come in through _mediator; the two paths share state such as
 * _interstitialPlacement, which ShowInterstitial sets and the event handlers read.
 */
#include "ads/advertising/AdvertisingManager.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Timer.h"
#include "framework/core/utils/MIServiceLocator.h"

namespace Advertising {

namespace {

// Picks the first that exists: the remote value, then the config's own default; the caller's
// fallback counts only when no config is linked. With a default of 30 and no remote value the
// result is 30, even if the fallback is 0.
template <typename Remote, typename T>
T RemoteValue(const engine::Handle<Remote>& remote, T fallback) {
    const Remote* config = remote.Peek();
    if (!config)
        return fallback;
    return config->Value() ? *config->Value() : config->DefaultValue();
}

}  // namespace

void AdvertisingManager::Fields(engine::FieldVisitor& f) {
    f.Field("_startInterstitialLevel", _startInterstitialLevel);
    f.Field("_afterInterstitialCooldown", _afterInterstitialCooldown);
    f.Field("_afterRewardedCooldown", _afterRewardedCooldown);
    f.Field("_bannerAvailabilityConfig", _bannerAvailabilityConfig);
    f.Field("_bannerStartLevelConfig", _bannerStartLevelConfig);
    f.Field("_mediatorType", _mediatorType);
}

void AdvertisingManager::OnEnable() {
    game::FlowServices::SetAds(this);
    // On the first enable no mediator is chosen yet and ChooseMediator subscribes later. This
    // branch restores the subscriptions that OnDisable dropped.
    if (Mediator())
        Subscribe();
}

void AdvertisingManager::OnDisable() {
    // Dropping the scoped connections ends the subscriptions, so a disabled front republishes
    // nothing.
    _mediatorHandlers.clear();
    // Clears the slot only while it still holds this object, so a front that registered later is
    // not removed.
    if (&game::FlowServices::Ads() == static_cast<game::IGameAds*>(this))
        game::FlowServices::SetAds(nullptr);
}

// --- the front ---

void AdvertisingManager::ShowRewarded(const std::string& placement, Action onClosed, Action onFinished,
                                      Action onFinishedSuccess, ErrorAction onError) {
    // The game's callers are promised their callbacks on a later frame; the service answers some requests
    // (not ready, skipped) inside the call itself, so those answers wait for the next frame.
    auto inside = std::make_shared<bool>(true);
    // The flag is read when the wrapped callback is called, not when it is wrapped: during
    // ShowRewarded the callback goes to a zero-second timer, afterwards it runs directly. The flag
    // is shared because the service may keep the wrapper after this function has returned. An
    // empty callback stays empty, so the service can still test for it.
    auto later = [inside](Action callback) -> Action {
        if (!callback)
            return nullptr;
        return [inside, callback] {
            if (*inside)
                engine::StartTimer(0, callback, engine::TimerClock::Real);
            else
                callback();
        };
    };
    engine::log::Info("Ads: rewarded '" + placement + "'");
    ErrorAction error = nullptr;
    if (onError)
        error = [later, onError](const std::string& code) {
            // The code is copied into the closure, because the reference may be gone when the
            // timer fires.
            later([onError, code] { onError(code); })();
        };
    HideBanner();
    if (!_ads) {
        engine::log::Warning("AdvertisingManager: a rewarded video was asked for (\"" + placement +
                             "\") before the ad service is known; it fails");
        // The flag is still true here, so this answer also waits for the timer.
        if (error)
            error(NOT_READY_ERROR);
    } else {
        _ads->TryShowRewardedVideo(later(std::move(onClosed)), later(std::move(onFinished)),
                                   later(std::move(onFinishedSuccess)), std::move(error), placement);
    }
    *inside = false;
}

void AdvertisingManager::ShowInterstitial(const std::string& placement) {
    engine::log::Info("Ads: interstitial '" + placement + "'");
    // Must be set before the service is asked, because the mediator handlers report this name.
    _interstitialPlacement = placement;
    // Also the null check for _ads: without a service the answer is false, and the call below is
    // not reached.
    if (!IsInterstitialAvailable())
        return;
    HideBanner();
    _ads->ShowInterstitial(placement);
}

void AdvertisingManager::ShowBanner() {
    if (_ads)
        _ads->DisplayBanner();
}

void AdvertisingManager::HideBanner() {
    if (_ads)
        _ads->HideBanner();
}

bool AdvertisingManager::IsInterstitialAvailable() const {
    return _ads && _ads->IsInterstitialAvailable();
}

void AdvertisingManager::Initialize() {
    if (_started)
        return;
    // A refused start leaves _started false, so a later call can still succeed once the object is
    // active and enabled.
    if (!Object() || !Object()->ActiveInHierarchy() || !Enabled()) {
        engine::log::Warning("AdvertisingManager: cannot start while disabled");
        return;
    }
    _started = true;
    StartRoutine(StartUp());
}

// --- start-up ---

engine::Routine AdvertisingManager::StartUp() {
    co_await engine::NextFrame();
    if (Zemra::Core::MIServiceLocator* locator = Zemra::Core::MIServiceLocator::Instance())
        _ads = locator->GetService<Zemra::Core::Ads::IAds>();
    if (!_ads)
        engine::log::Warning("AdvertisingManager: no ad service was found; every ad request fails");
    // Runs even without a service, since the mediator's events do not depend on it.
    ChooseMediator();
}

std::string AdvertisingManager::MediatorType() const {
    return RemoteValue(_mediatorType, std::string());
}

// The raw pointer is handed out only while the component handle tests true. ChooseMediator points
// both at the same object, so read the mediator through this method.
IAdMediator* AdvertisingManager::Mediator() const {
    return _mediatorComponent ? _mediator : nullptr;
}

// The remote name must match the full type name exactly, as in "Advertising.MopubMediator", and
// the first match wins. Without a match no component is destroyed and nothing is subscribed.
void AdvertisingManager::ChooseMediator() {
    const std::string wanted = MediatorType();
    engine::Component* chosen = nullptr;
    for (IAdMediator* mediator : Object()->GetComponents<IAdMediator>()) {
        auto* component = dynamic_cast<engine::Component*>(mediator);
        if (component && FullTypeName(*component) == wanted) {
            chosen = component;
            _mediator = mediator;
            break;
        }
    }
    if (!chosen) {
        engine::log::Warning("AdvertisingManager: no mediator of type \"" + wanted +
                             "\"; the ad front's static events stay silent");
        return;
    }
    for (IAdMediator* mediator : Object()->GetComponents<IAdMediator>()) {
        auto* component = dynamic_cast<engine::Component*>(mediator);
        // Compares types and not pointers, so a second component of the chosen type is kept.
        if (component && typeid(*component) != typeid(*chosen))
            Object()->GetEngine().Destroy(component);
    }
    // Set before Subscribe, which gets its mediator through Mediator() and would otherwise find
    // none.
    _mediatorComponent = chosen;
    _mediator->Initialize();
    Subscribe();
}

std::string AdvertisingManager::ImpressionPlacement() const {
    if (!_rewardedPlacement.empty())
        return _rewardedPlacement;
    return _interstitialPlacement;
}

void AdvertisingManager::Subscribe() {
    IAdMediator* mediator = Mediator();
    if (!mediator)
        return;
    // Cleared first, so that subscribing again does not republish each event twice.
    _mediatorHandlers.clear();
    auto add = [this](engine::Connection connection) {
        _mediatorHandlers.emplace_back(std::move(connection));
    };
    add(mediator->OnInterstitialPrepared.Subscribe(
        [](float latency) { OnInterstitialPrepared.Raise(latency); }));
    add(mediator->OnRewardedPrepared.Subscribe([](float latency) { OnRewardedPrepared.Raise(latency); }));
    add(mediator->OnTryShowInterstitial.Subscribe(
        [this] { OnTryShowInterstitial.Raise(_interstitialPlacement); }));
    add(mediator->OnShowInterstitial.Subscribe([this] {
        _isInterstitialShowing = true;
        OnShowInterstitial.Raise(_interstitialPlacement);
    }));
    add(mediator->OnCloseInterstitial.Subscribe([this] {
        // Closed at 100 s with a cooldown of 30, the next time is 130.
        _nextAvailableInterstitialTime =
            Object()->GetEngine().GetTime().realtimeSinceStartup + RemoteValue(_afterInterstitialCooldown, 0);
        // Taken out of the field before it runs, so the callback can set a new one for the next
        // close without losing it.
        Action callback = std::move(_onRewardedInterstitialCallback);
        _onRewardedInterstitialCallback = nullptr;
        if (callback)
            callback();
        // Listeners get the placement by reference, so it is cleared only after they have run;
        // they also still see the ad as showing.
        OnCloseInterstitial.Raise(_interstitialPlacement);
        _isInterstitialShowing = false;
        _interstitialPlacement.clear();
    }));
    add(mediator->OnInterstitialFailed.Subscribe(
        [this](RewardedFailedType type) { OnInterstitialFailed.Raise(_interstitialPlacement, type); }));
    add(mediator->OnTryShowRewarded.Subscribe([this] { OnTryShowRewarded.Raise(_rewardedPlacement); }));
    add(mediator->OnStartShowRewarded.Subscribe([this] {
        _isRewardedShowing = true;
        OnStartShowRewarded.Raise(_rewardedPlacement);
    }));
    add(mediator->OnClosedRewarded.Subscribe([this] {
        OnCloseRewarded.Raise(_rewardedPlacement);
        _isRewardedShowing = false;
        _rewardedPlacement.clear();
    }));
    add(mediator->OnRewardedShowFailed.Subscribe(
        [this](RewardedFailedType type) { OnRewardedShowFailed.Raise(_rewardedPlacement, type); }));
    add(mediator->OnImpressionDataRecieved.Subscribe(
        [this](const ImpressionData& data) { OnImpressionDataRecieved.Raise(ImpressionPlacement(), data); }));
}

}  // namespace Advertising
