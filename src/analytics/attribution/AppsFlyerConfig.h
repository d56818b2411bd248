#pragma once
// The AppsFlyer configuration (assets/data/analytics/AppsFlyerConfig.json). The developer key and both
// application ids are names of entries in the settings' "secrets" section, never the values.

#include "analytics/hub/CrossPlatformKey.h"
#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace Zemra::Core::Analytics {

class AppsFlyerConfig : public engine::Asset {
    TITAN_CLASS(AppsFlyerConfig)
public:
    struct ApplicationId {
        std::string m_bundleId;       // the Android application id (its secret's name)
        std::string m_appstoreAppId;  // the iOS store id (its secret's name)
        void Fields(engine::FieldVisitor& f) {
            f.Field("m_bundleId", m_bundleId);
            f.Field("m_appstoreAppId", m_appstoreAppId);
        }
        // The bundle id on Android, the store id on every other platform.
        engine::Secret GetKey() const;
    };

    void Fields(engine::FieldVisitor& f) override {
        f.Field("Key", Key);
        f.Field("AppId", AppId);
        f.Field("m_isDebugging", m_isDebugging);
    }
    bool IsDebugging() const { return m_isDebugging; }

    Zemra::Core::Ads::CrossPlatformKey Key;
    ApplicationId AppId;

private:
    bool m_isDebugging = false;
};

}  // namespace Zemra::Core::Analytics
