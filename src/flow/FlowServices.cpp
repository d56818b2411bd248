#include "flow/FlowServices.h"

#include "engine/core/Log.h"
#include "engine/platform/RemoteSettings.h"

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
    ScreenType current_ = ScreenType::LoadingScreen;
};

class LoggingAds final : public IGameAds {
public:
    void StartInitialization() override { engine::log::Info("Ads: start initialization"); }
    void ShowInterstitial(const std::string& placement) override {
        engine::log::Info("Ads: interstitial '" + placement + "'");
    }
};

class LoggingAnalytics final : public IGameAnalytics {
public:
    void Initialize() override { engine::log::Info("Analytics: initialize"); }
    void SendEvent(const std::string& name, const std::vector<AnalyticsParam>&, bool, AnalyticsTargets,
                   bool) override {
        engine::log::Info("Analytics: event '" + name + "'");
    }
};

LoggingScreens g_loggingScreens;
LoggingAds g_loggingAds;
LoggingAnalytics g_loggingAnalytics;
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
