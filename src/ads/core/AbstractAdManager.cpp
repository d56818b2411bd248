/*
 * Runs the common course of rewarded, interstitial and banner ads, while the concrete manager
 * supplies the network's part and reports back through the methods ending in Event. A full-screen
 * request passes the skip switch and the readiness check, then stores its placement for the events
 * that follow. The reward and the close of a rewarded ad may come in either order, and two flags
 * hold back the success until both are in. Closing a rewarded ad or an interstitial starts the
 * same interstitial cooldown.
 */
#include "ads/core/AbstractAdManager.h"

#include <utility>

#include "analytics/hub/ZemraAnalitycsDummy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Timer.h"
#include "engine/render/DebugConsole.h"

namespace Zemra::Core::Ads {

namespace {

using Analytics::AnalyticsParameters;
using Analytics::AnalyticsType;

// Takes a callback out of its field and runs it, so it can run only once whatever it does meanwhile
// (such as starting the next ad).
template <typename F, typename... Args>
void InvokeOnce(F& field, Args&&... args) {
    F callback = std::move(field);
    // A moved-from std::function has an unspecified content, so the field has to be emptied
    // explicitly.
    field = nullptr;
    if (callback)
        callback(std::forward<Args>(args)...);
}

// Ad timers follow real time: a full-screen ad runs whether or not the game's clock is paused.
engine::Disposable StartAdTimer(double seconds, std::function<void()> fire) {
    // Without an engine the caller gets an empty handle and the callback never fires.
    if (!engine::Engine::TryCurrent()) {
        engine::log::Error("Ads: no engine runs; a timer of " + std::to_string(seconds) +
                           " s was not started");
        return {};
    }
    return engine::StartTimer(seconds, std::move(fire), engine::TimerClock::Real);
}

}  // namespace

// The toggles keep a reference to the service, so the returned connections must be dropped before
// it is destroyed. AbstractAdManager holds its own in m_debugSwitches.
std::vector<engine::ScopedConnection> AddSkipSwitches(IAds& ads) {
    std::vector<engine::ScopedConnection> switches;
    switches.emplace_back(engine::DebugConsole::AddToggle(
        "Ads: skip rewarded videos", [&ads] { return ads.IsSkipRewardedVideo(); },
        [&ads](bool skip) { ads.SetIsSkipRewardedVideo(skip); }));
    switches.emplace_back(engine::DebugConsole::AddToggle(
        "Ads: skip interstitials", [&ads] { return ads.IsSkipInterstitial(); },
        [&ads](bool skip) { ads.SetIsSkipInterstitial(skip); }));
    return switches;
}

// Starts with a default configuration and dummy analytics, so both pointers can be used before
// Inject or SetDependencies is called.
AbstractAdManager::AbstractAdManager()
    : m_adsConfig(std::make_shared<AbstractAdConfig>()),
      m_analytics(std::make_shared<Analytics::ZemraAnalitycsDummy>()),
      m_debugSwitches(AddSkipSwitches(*this)) {}

AbstractAdManager::~AbstractAdManager() {
    // Both timers call back into this object, so they are cancelled before it goes.
    m_interCooldown.Dispose();
    m_interReload.Dispose();
}

// A null result keeps the object already held, so neither pointer is replaced by null here.
void AbstractAdManager::Inject(engine::di::Container& container) {
    if (auto config = container.Resolve<AbstractAdConfig>())
        m_adsConfig = std::move(config);
    if (auto analytics = container.TryResolve<Analytics::IAnalytics>())
        m_analytics = std::move(analytics);
}

void AbstractAdManager::SetDependencies(std::shared_ptr<AbstractAdConfig> config,
                                        std::shared_ptr<Analytics::IAnalytics> analytics) {
    // Null means "keep the present one", so either dependency can be replaced alone.
    if (config)
        m_adsConfig = std::move(config);
    if (analytics)
        m_analytics = std::move(analytics);
}

// --- rewarded ---

void AbstractAdManager::TryShowRewardedVideo(AdAction onClosed, AdAction onFinished,
                                             AdAction onFinishedSuccess, AdErrorAction onError,
                                             const std::string& placement) {
    if (m_isSkipRewardedVideo) {
        engine::log::Warning(
            "Ads: the rewarded video was skipped and counted as watched (switch \"Ads: skip "
            "rewarded videos\" off in the debug console)");
        // All three run before the call returns, with the success first; after a shown ad the
        // success comes last. A skipped video sends no analytics, raises no event and starts no
        // cooldown.
        InvokeOnce(onFinishedSuccess);
        InvokeOnce(onFinished);
        InvokeOnce(onClosed);
        return;
    }
    if (!IsRewardedVideoReady()) {
        // A refusal uses only the arguments, so the stored placement and callbacks of an earlier
        // request are left alone.
        InvokeOnce(onError, std::string("-1"));
        OnAdFailedEvent("ad_rewarded_fail", REWARDED_NOT_READY, placement);
        return;
    }
    m_placement = placement;
    m_onRewardedVideoAdClosedCommonAction = std::move(onClosed);
    m_onRewardedVideoAdFinishedCommonAction = std::move(onFinished);
    m_onRewardedVideoAdFinishedSuccessAction = std::move(onFinishedSuccess);
    m_onRewardedVideoAdErrorAction = std::move(onError);
    // A new request starts a new ad: what the previous one reported no longer counts.
    m_rewardedVideoAdClosed = false;
    m_rewardedVideoAdRewarded = false;
    SendPlacementEvent("ad_rewarded_start", m_placement);
    // Comes last, so that a show which reports back at once already finds the new callbacks and
    // cleared flags.
    ShowRewardedVideo();
}

void AbstractAdManager::ShowRewardedVideo() {
    EventRewardedVideoAdRequested().Raise();
}

void AbstractAdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    EventRewardedVideoAvailabilityChanged().Raise(available);
}

void AbstractAdManager::RewardedVideoAdOpenedEvent() {
    EventRewardedVideoAdStarted().Raise();
    m_rewardedVideoAdClosed = false;
    m_rewardedVideoAdRewarded = false;
}

void AbstractAdManager::RewardedVideoAdClickedEvent() {
    EventRewardedVideoAdClicked().Raise();
}

// Reward first: the finished callback runs now and the success waits for the close. Close first:
// both run now, finished before success.
void AbstractAdManager::RewardedVideoAdRewardedEvent() {
    if (m_rewardedVideoAdRewarded) {
        engine::log::Debug("Ads: a second reward for the same rewarded ad is ignored");
        return;
    }
    m_rewardedVideoAdRewarded = true;
    InvokeOnce(m_onRewardedVideoAdFinishedCommonAction);
    // Before the close, the close reports the success.
    if (m_rewardedVideoAdClosed)
        RewardGranted();
}

void AbstractAdManager::RewardedVideoAdClosedEvent() {
    if (m_rewardedVideoAdClosed) {
        engine::log::Debug("Ads: a second close of the same rewarded ad is ignored");
        return;
    }
    m_rewardedVideoAdClosed = true;
    // Started before the closed callback, so an interstitial requested from that callback already
    // meets the cooldown.
    StartInterstitialCooldown();
    InvokeOnce(m_onRewardedVideoAdClosedCommonAction);
    EventRewardedVideoAdClosed().Raise();
    // A close without a reward so far is reported as a cancel; a reward that arrives later still
    // leads to RewardGranted.
    if (m_rewardedVideoAdRewarded) {
        RewardGranted();
    } else {
        SendPlacementEvent("ad_rewarded_cancel", m_placement);
        EventRewardedVideoAdCanceled().Raise();
    }
}

// Reached from whichever of reward and close comes second. The flags turn away repeats, so this
// runs once per ad.
void AbstractAdManager::RewardGranted() {
    SendPlacementEvent("ad_rewarded_show", m_placement);
    InvokeOnce(m_onRewardedVideoAdFinishedSuccessAction);
    EventRewardedVideoAdRewarded().Raise();
}

// Ends the request without a cooldown; the caller hears of it through the error callback, which
// gets the network's code.
void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_rewarded_fail", errorCode, m_placement);
    InvokeOnce(m_onRewardedVideoAdErrorAction, errorCode);
    EventRewardedVideoAdShowFailed().Raise();
}

// --- interstitial ---

bool AbstractAdManager::ShowInterstitial(const std::string& placement) {
    // The switch, the cooldown and the readiness are tested in this order and the first refusal
    // decides. Only "not ready" goes to analytics as a failure.
    if (m_isSkipInterstitial) {
        engine::log::Warning(
            "Ads: the interstitial was skipped (switch \"Ads: skip interstitials\" off in the "
            "debug console)");
        return false;
    }
    if (m_isInterstitialCooldown) {
        engine::log::Info("Interstitial Cooldown");
        return false;
    }
    if (IsInterstitialReady()) {
        m_placement = placement;
        SendPlacementEvent("ad_interstitial_start", m_placement);
        ShowInterstitial();
        return true;
    }
    engine::log::Info("!IsInterstitialReady()");
    OnAdFailedEvent("ad_interstitial_fail", INTERSTITIAL_NOT_READY, placement);
    return false;
}

void AbstractAdManager::ShowInterstitial() {
    EventInterstitialAdRequested().Raise();
}

void AbstractAdManager::StartInterstitialCooldown() {
    m_isInterstitialCooldown = true;
    // The old timer must go first, or it would end the new cooldown early. With a timeout of 30 s
    // and closes at 0 s and 20 s, the flag clears at 50 s and not at 30 s.
    m_interCooldown.Dispose();
    m_interCooldown =
        StartAdTimer(m_adsConfig->InterstitialTimeout(), [this] { m_isInterstitialCooldown = false; });
}

void AbstractAdManager::StopInterstitialCooldown() {
    m_isInterstitialCooldown = false;
    m_interCooldown.Dispose();
}

void AbstractAdManager::InterstitialAdReadyEvent() {
    // A loaded ad ends the series, so the limit applies to reloads since the last success.
    m_interstitialReloadAttempts = 0;
}

void AbstractAdManager::InterstitialAdLoadFailedEvent() {
    ReloadInterstitial();
}

// With a limit of 100, failures 1 to 100 each start a wait and a reload, and the 101st only logs.
// The count goes up when the timer fires, so a second failure during the wait restarts the wait
// without using up an attempt.
void AbstractAdManager::ReloadInterstitial() {
    if (m_interstitialReloadAttempts >= m_adsConfig->IntersitialReloadMaxAttempts()) {
        engine::log::Warning("Max interstitial reload attempts reached");
        return;
    }
    m_interReload.Dispose();
    m_interReload = StartAdTimer(m_adsConfig->InterstitialReloadTimeoutSec(), [this] {
        ++m_interstitialReloadAttempts;
        LoadInterstitial();
    });
}

void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_interstitial_fail", errorCode, m_placement);
    EventInterstitialAdShowFailed().Raise();
    // Asks for the next ad at once, without the wait and the count that ReloadInterstitial applies
    // to failed loads.
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdClosedEvent() {
    // Runs before listeners hear of the close, so a request made by one of them is refused by the
    // cooldown.
    StartInterstitialCooldown();
    // The "show" event is sent at the close, so it counts ads that were shown to their end.
    SendPlacementEvent("ad_interstitial_show", m_placement);
    EventInterstitialAdClosed().Raise();
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdClickedEvent() {
    EventInterstitialAdClicked().Raise();
}

// --- banner ---

void AbstractAdManager::DisplayBanner() {
    // Before a load has been reported, a call only requests the banner; BannerAdLoadedEvent sets
    // the flag that lets later calls show it.
    if (m_isBannerLoaded)
        ShowBanner();
    else
        LoadBanner();
}

void AbstractAdManager::BannerAdLoadedEvent() {
    m_isBannerLoaded = true;
    m_analytics->CustomEvent("ad_banner_show", nullptr, AnalyticsType::Default, true);
}

void AbstractAdManager::BannerAdLoadFailedEvent(const std::string& errorCode) {
    const AnalyticsParameters parameters{{"fail_reason", errorCode}};
    m_analytics->CustomEvent("ad_banner_fail", &parameters, AnalyticsType::Default, true);
}

void AbstractAdManager::BannerAdClickedEvent() {
    EventBannerAdClicked().Raise();
}

// --- analytics ---

void AbstractAdManager::SendPlacementEvent(const std::string& eventName, const std::string& placement) {
    AnalyticsParameters parameters;
    // An empty placement is left out instead of being sent as an empty text; the parameter list
    // itself is still passed.
    if (!placement.empty())
        parameters.Add("placement", placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

void AbstractAdManager::OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                                        const std::string& placement) {
    OnAdFailedEvent(m_analytics.get(), eventName, errorCode, placement);
}

// Takes the analytics as an argument and does nothing when it is null; the shorter overload passes
// this manager's own.
void AbstractAdManager::OnAdFailedEvent(Analytics::IAnalytics* analytics, const std::string& eventName,
                                        const std::string& errorCode, const std::string& placement) {
    if (!analytics)
        return;
    AnalyticsParameters parameters{{"fail_reason", errorCode}};
    if (!placement.empty())
        parameters.Add("placement", placement);
    analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

}  // namespace Zemra::Core::Ads
