/*
 * Brings the AppsFlyer SDK up from the config asset, and stops with an error when none is set. Ad
 * revenue is a separate, later step that runs even without a config and then merely leaves its
 * debug mode alone.
 */
#include "analytics/attribution/AppsFlyerManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "services/appsflyer/AppsFlyerSdk.h"

namespace Zemra::Core::Analytics {

using services::appsflyer::AppsFlyerSdk;

void AppsFlyerManager::OnStart() {
    const AppsFlyerConfig* settings = config.Get();
    if (!settings) {
        engine::log::Error("AppsFlyerManager: no AppsFlyerConfig is set; AppsFlyer is not started");
        return;
    }
    AppsFlyerSdk& sdk = AppsFlyerSdk::Instance();
    // Debug mode goes first, so that InitSDK and StartSDK already run with it.
    if (settings->IsDebugging())
        sdk.SetIsDebug(true);
    sdk.InitSDK(settings->Key.GetKey(), settings->AppId.GetKey(),
                Object() ? Object()->Name() : kClassName.data());
    sdk.StartSDK();
    engine::log::Info("AppsFlyer.startSDK");
}

void AppsFlyerManager::AppsFlyerAdRevenueStart() {
    AppsFlyerSdk& sdk = AppsFlyerSdk::Instance();
    sdk.AdRevenueStart({AD_REVENUE_SOURCE_MOPUB});
    if (const AppsFlyerConfig* settings = config.Get(); settings && settings->IsDebugging())
        sdk.AdRevenueSetIsDebug(true);
}

bool AppsFlyerManager::IsATTRequestShowed() const {
    // A flag that was never stored reads as 0, which counts as not shown.
    return engine::Prefs().GetInt(SHOWED_KEY, 0) != 0;
}

}  // namespace Zemra::Core::Analytics
