/*
 * Looks up both managers at injection and, when executed, starts those that are present; a missing
 * one never holds up the start-up.
 */
#include "ads/mopub/MoPubWaiter.h"

#include "engine/core/Log.h"

namespace Zemra::Ads::Mopub {

void MoPubWaiter::Inject(engine::di::Container& container) {
    AbstractWaiter::Inject(container);
    m_moPubAdManager = container.Resolve<MoPubAdManager>();
    // TryResolve, because this manager is optional; Execute checks for null.
    m_appsFlyerManager = container.TryResolve<Zemra::Core::Analytics::AppsFlyerManager>();
}

void MoPubWaiter::Execute() {
    if (m_moPubAdManager)
        m_moPubAdManager->InitializeMoPub();
    engine::log::Info("AppsFlyerAdRevenueStart");
    if (m_appsFlyerManager)
        m_appsFlyerManager->AppsFlyerAdRevenueStart();
    else
        engine::log::Debug(
            "MoPubWaiter: no AppsFlyer manager is bound; its ad-revenue module is not started");
    // Reports success in every case, since ads are not a condition for starting the game.
    Complete(true);
}

}  // namespace Zemra::Ads::Mopub
