#pragma once
// An SDK key or ad-unit id with one value per phone platform. The values are secrets from the settings
// file (never from code or data files): they print as a short hash, and only the SDK call that needs the
// clear text reveals it.

#include <string>

#include "engine/platform/Secret.h"

namespace Zemra::Core::Ads {

class CrossPlatformKey {
public:
    CrossPlatformKey() = default;
    CrossPlatformKey(std::string android, std::string ios)
        : m_androidKey(std::move(android)), m_iosKey(std::move(ios)) {}
    CrossPlatformKey(engine::Secret android, engine::Secret ios)
        : m_androidKey(std::move(android)), m_iosKey(std::move(ios)) {}

    // The Android key on Android, the iOS key everywhere else (this desktop build included).
    const engine::Secret& GetKey() const;

    const engine::Secret& AndroidKey() const { return m_androidKey; }
    const engine::Secret& IosKey() const { return m_iosKey; }

    bool operator==(const CrossPlatformKey& other) const = default;

private:
    engine::Secret m_androidKey;
    engine::Secret m_iosKey;
};

}  // namespace Zemra::Core::Ads
