/*
 * Chooses between the two stored keys on each call by asking for the current platform.
 */
#include "ads/core/CrossPlatformKey.h"

#include "engine/platform/Platform.h"

namespace Zemra::Core::Ads {

const engine::Secret& CrossPlatformKey::GetKey() const {
    const engine::Platform* platform = engine::Platform::TryCurrent();
    // With no current platform the iOS key is returned.
    return platform && platform->IsAndroid() ? m_androidKey : m_iosKey;
}

}  // namespace Zemra::Core::Ads
