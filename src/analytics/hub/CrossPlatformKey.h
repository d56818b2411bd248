#pragma once
// A key or id that differs per platform (SDK keys, app ids, ad units). The record names two entries of
// the settings' "secrets" section, never the keys themselves, so no key is in code or data files:
//
//   "AmplitudeKey": {"m_androidKey": "amplitude_api_key", "m_iosKey": "amplitude_api_key_ios"}
//
// GetKey() reads the Android entry when the running platform is Android and the iOS one everywhere else.

#include <string>

#include "engine/platform/Secret.h"

namespace engine {
class FieldVisitor;
}

namespace Zemra::Core::Ads {

struct CrossPlatformKey {
    std::string m_androidKey;
    std::string m_iosKey;

    CrossPlatformKey() = default;
    CrossPlatformKey(std::string android, std::string ios)
        : m_androidKey(std::move(android)), m_iosKey(std::move(ios)) {}

    void Fields(engine::FieldVisitor& f);
    // The secret for the running platform (empty when the settings have none).
    engine::Secret GetKey() const;
    // Which setting GetKey reads, for messages.
    const std::string& KeyName() const;
};

}  // namespace Zemra::Core::Ads
