/*
 * Chooses one of two setting names by the running platform and looks the secret up under that name
 * on each call, so nothing is cached here.
 */
#include "analytics/hub/CrossPlatformKey.h"

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Platform.h"
#include "services/common/StandIn.h"

namespace Zemra::Core::Ads {

void CrossPlatformKey::Fields(engine::FieldVisitor& f) {
    f.Field("m_androidKey", m_androidKey);
    f.Field("m_iosKey", m_iosKey);
}

const std::string& CrossPlatformKey::KeyName() const {
    const engine::Platform* platform = engine::Platform::TryCurrent();
    // With no current platform the iOS name is used, as on any platform other than Android.
    return platform && platform->IsAndroid() ? m_androidKey : m_iosKey;
}

engine::Secret CrossPlatformKey::GetKey() const {
    const std::string& name = KeyName();
    return name.empty() ? engine::Secret() : services::StandInSettings().GetSecret(name);
}

}  // namespace Zemra::Core::Ads
