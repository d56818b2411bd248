#include "analytics/attribution/AppsFlyerConfig.h"

namespace Zemra::Core::Analytics {

engine::Secret AppsFlyerConfig::ApplicationId::GetKey() const {
    // The same choice as every per-platform key: Android's entry on Android, the iOS one elsewhere.
    return Zemra::Core::Ads::CrossPlatformKey(m_bundleId, m_appstoreAppId).GetKey();
}

}  // namespace Zemra::Core::Analytics
