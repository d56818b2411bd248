#include "flow/FlowServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/reactive/Timer.h"

namespace game {

namespace {

class LoggingScreens final : public IScreenSwitcher {
public:
    void GoToScreen(ScreenType screen) override {
        current_ = screen;
        engine::log::Info("Screens: go to " + std::string(engine::EnumName(screen)));
    }
    ScreenType CurrentScreen() const override { return current_; }

private:
    // Remembered so that CurrentScreen() answers consistently even with no real screens behind it.
    ScreenType current_ = ScreenType::LoadingScreen;
};

// Until the ad front exists every rewarded video is watched to its end a moment later, so each rewarded
// button can be played through.
class LoggingAds final : public IGameAds {
public:
    static constexpr double kRewardedSeconds = 0.5;

    void StartInitialization() override { engine::log::Info("Ads: start initialization"); }
    void ShowInterstitial(const std::string& placement) override {
        engine::log::Info("Ads: interstitial '" + placement + "'");
    }
    void ShowRewarded(const std::string& placement, Action onClosed, Action onFinished,
                      Action onFinishedSuccess, ErrorAction onError) override {
        engine::log::Info("Ads: rewarded '" + placement + "'");
        engine::Engine* engine = engine::Engine::TryCurrent();
        // The timer needs an engine to run on; without one the request ends in the error callback
        // with "-1", the code for no video ready.
        if (!engine) {
            if (onError)
                onError("-1");
            return;
        }
        // The callbacks are moved into the timer's lambda, which keeps them alive after this call
        // returns. The real clock lets the video finish even while game time is stopped.
        engine::StartTimer(
            kRewardedSeconds,
            [placement, onClosed = std::move(onClosed), onFinished = std::move(onFinished),
             onFinishedSuccess = std::move(onFinishedSuccess)] {
                // The order is finished, closed, then success, so the reward is granted after the
                // close handler has run. Each callback may be empty and is tested first.
                engine::log::Info("Ads: rewarded '" + placement + "' watched to the end");
                if (onFinished)
                    onFinished();
                if (onClosed)
                    onClosed();
                if (onFinishedSuccess)
                    onFinishedSuccess();
            },
            engine::TimerClock::Real, engine);
    }
};

class LoggingAnalytics final : public IGameAnalytics {
public:
    void Initialize() override { engine::log::Info("Analytics: initialize"); }
    void SendEvent(const std::string& name, const std::vector<AnalyticsParam>&, bool, AnalyticsTargets,
                   bool) override {
        // Only the name is logged; parameters and targets are dropped.
        engine::log::Info("Analytics: event '" + name + "'");
    }
};

LoggingScreens g_loggingScreens;
LoggingAds g_loggingAds;
LoggingAnalytics g_loggingAnalytics;
// Plain pointers that are never deleted here: whoever installs a service keeps ownership and must
// reset the pointer before destroying it.
IScreenSwitcher* g_screens = nullptr;
IGameAds* g_ads = nullptr;
IGameAnalytics* g_analytics = nullptr;
engine::RemoteSettings* g_remote = nullptr;

}  // namespace

IScreenSwitcher& FlowServices::Screens() {
    return g_screens ? *g_screens : g_loggingScreens;
}
IGameAds& FlowServices::Ads() {
    return g_ads ? *g_ads : g_loggingAds;
}
IGameAnalytics& FlowServices::Analytics() {
    return g_analytics ? *g_analytics : g_loggingAnalytics;
}
engine::RemoteSettings& FlowServices::Remote() {
    // Built on the first call, and shared by every later call made while no service is set.
    static engine::RemoteSettings empty;
    return g_remote ? *g_remote : empty;
}
void FlowServices::SetRemote(engine::RemoteSettings* remote) {
    g_remote = remote;
}
void FlowServices::SetScreens(IScreenSwitcher* screens) {
    g_screens = screens;
}
void FlowServices::SetAds(IGameAds* ads) {
    g_ads = ads;
}
void FlowServices::SetAnalytics(IGameAnalytics* analytics) {
    g_analytics = analytics;
}

}  // namespace game
