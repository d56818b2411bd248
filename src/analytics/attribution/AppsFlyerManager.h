#pragma once
// Starts the AppsFlyer SDK when it starts (debug mode when configured, then initialise with the
// platform's developer key and application id, then start) and, when the ad network is up, its
// ad-revenue module. A root singleton kept for the whole run, made from its template by
// AppsflyerInstaller.

#include "analytics/attribution/AppsFlyerConfig.h"
#include "engine/core/Handle.h"
#include "framework/core/utils/RootSingletonManager.h"

namespace Zemra::Core::Analytics {

class AppsFlyerManager : public Zemra::Core::RootSingletonManager<AppsFlyerManager> {
    TITAN_CLASS(AppsFlyerManager)
public:
    static constexpr const char* MIN_IOS_VERSION = "14.5";
    static constexpr const char* SHOWED_KEY = "IDFA_REQUEST_SHOWED";
    static constexpr const char* AD_REVENUE_SOURCE_MOPUB = "MoPub";

    void Fields(engine::FieldVisitor& f) override { f.Field("config", config); }

    // Starts the ad-revenue module with MoPub as its one source (debug mode too when configured). Called by
    // the ad network's start-up waiter.
    void AppsFlyerAdRevenueStart();
    // The tracking-authorisation request has been shown ("IDFA_REQUEST_SHOWED" is not 0).
    bool IsATTRequestShowed() const;
    bool CheckIOSVersion() const { return false; }

    engine::Handle<AppsFlyerConfig> config;

protected:
    void OnStart() override;
};

}  // namespace Zemra::Core::Analytics
