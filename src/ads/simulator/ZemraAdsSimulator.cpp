/*
 * Plays out rewarded requests without showing anything. TryShowRewardedVideo prepares the
 * callbacks and picks one by the configured case; Simulate raises the events around it and runs
 * it, at once for NoInternet and from a timer otherwise. The config is shared and read again for
 * each request, so a change made through a debug button or Config() counts from the next request.
 * m_isRewardShowing, set before the timer starts and cleared after the outcome has run, turns
 * overlapping requests away.
 */
#include "ads/simulator/ZemraAdsSimulator.h"

#include "ads/core/AbstractAdManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reactive/Timer.h"
#include "engine/render/DebugConsole.h"

namespace Zemra::Core::Ads {

using RewardCase = ZemraAdsSimulationConfig::AdsRewardCase;

ZemraAdsSimulator::ZemraAdsSimulator() : ZemraAdsSimulator(std::make_shared<ZemraAdsSimulationConfig>()) {}

// A null config is replaced by a default one, because the methods dereference m_simulationConfig
// without a check.
ZemraAdsSimulator::ZemraAdsSimulator(std::shared_ptr<ZemraAdsSimulationConfig> config)
    : m_simulationConfig(config ? std::move(config) : std::make_shared<ZemraAdsSimulationConfig>()) {
    AddDebugItems();
}

ZemraAdsSimulator::~ZemraAdsSimulator() {
    m_endOfAd.Dispose();
}

// The debug buttons reach the config through this, so they act on the newly bound one without
// being added again.
void ZemraAdsSimulator::Inject(engine::di::Container& container) {
    if (auto config = container.TryResolve<ZemraAdsSimulationConfig>())
        m_simulationConfig = std::move(config);
}

void ZemraAdsSimulator::AddDebugItems() {
    // Must come before the loop: the assignment replaces the whole list, and the case buttons are
    // then appended to it.
    m_debugItems = AddSkipSwitches(*this);
    for (const auto& entry : engine::EnumInfo<RewardCase>::kEntries) {
        const auto rewardCase = static_cast<RewardCase>(entry.value);
        m_debugItems.emplace_back(
            engine::DebugConsole::AddButton("Ads simulator: " + std::string(entry.name), [this, rewardCase] {
                m_simulationConfig->SetRewardCase(rewardCase);
                engine::log::Info("Ads simulator: rewarded ads now end as " +
                                  std::string(engine::EnumName(rewardCase)));
            }));
    }
}

bool ZemraAdsSimulator::IsRewardedVideoAvailable() const {
    return m_simulationConfig->RewardCase() != RewardCase::NoInternet;
}

void ZemraAdsSimulator::TryShowRewardedVideo(AdAction onClosed, AdAction, AdAction onFinishedSuccess,
                                             AdErrorAction onError, const std::string&) {
    const RewardCase rewardCase = m_simulationConfig->RewardCase();
    // Tested before the callbacks are reassigned, so a refused request leaves those of the running
    // ad alone. It raises no event and its caller gets only the error "-1".
    if (m_isRewardShowing || rewardCase == RewardCase::None) {
        if (onError)
            onError("-1");
        return;
    }
    RewardWatchedCallback = [this, onFinishedSuccess] {
        EventRewardedVideoAdClosed().Raise();
        if (onFinishedSuccess)
            onFinishedSuccess();
    };
    RewardClosedCallback = [this, onClosed] {
        if (onClosed)
            onClosed();
        EventRewardedVideoAdClosed().Raise();
        EventRewardedVideoAdCanceled().Raise();
    };
    NoInternetCallback = [onError] {
        if (onError)
            onError("-1");
    };
    switch (rewardCase) {
        case RewardCase::RewardWatched:
            Simulate(RewardWatchedCallback);
            break;
        case RewardCase::CloseReward:
            Simulate(RewardClosedCallback);
            break;
        // Only NoInternet gets here, since None was answered above.
        default:
            Simulate(NoInternetCallback);
            break;
    }
}

void ZemraAdsSimulator::Simulate(AdAction outcome) {
    const bool noInternet = m_simulationConfig->RewardCase() == RewardCase::NoInternet;
    EventRewardedVideoAvailabilityChanged().Raise(!noInternet);
    EventRewardedVideoAdRequested().Raise();
    // This path ends within the call: the caller's onError runs before TryShowRewardedVideo
    // returns, and no timer or showing flag is involved.
    if (noInternet) {
        EventRewardedVideoAdShowFailed().Raise();
        if (outcome)
            outcome();
        return;
    }
    EventRewardedVideoAdStarted().Raise();
    m_isRewardShowing = true;
    if (!engine::Engine::TryCurrent()) {
        engine::log::Error("Ads simulator: no engine runs; the simulated ad cannot end");
        return;
    }
    m_endOfAd.Dispose();
    // With RewardWatched and the default delay, Started is raised now, and 0.3 s later come
    // Rewarded, Closed and onFinishedSuccess. The flag falls last, so a request made from inside
    // one of those handlers is still refused.
    m_endOfAd = engine::StartTimer(
        m_simulationConfig->DelayToEndAds(),
        [this, outcome = std::move(outcome)] {
            EventRewardedVideoAdRewarded().Raise();
            if (outcome)
                outcome();
            m_isRewardShowing = false;
        },
        engine::TimerClock::Real);
}

}  // namespace Zemra::Core::Ads
