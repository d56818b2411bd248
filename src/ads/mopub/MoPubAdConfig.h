#pragma once
// The MoPub configuration (assets/data/ads/MoPubAdConfig.json): the common ad settings, whether
// legitimate interest is allowed, the SDK's log level, and the keys of the three ad units and of the
// mediated networks. Each key names two secrets of the settings file, never the key itself: by default
// "mopub.<key>.android" and "mopub.<key>.ios" (<key> as in KEY_FIELDS, under "secrets"); the data file
// ("m_keys") or SetKeys may name others.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ads/core/AbstractAdConfig.h"
#include "analytics/hub/CrossPlatformKey.h"
#include "engine/core/FieldVisitor.h"

namespace Zemra::Ads::Mopub {

using Zemra::Core::Ads::CrossPlatformKey;

enum class MoPubLogLevel : int { Debug = 20, Info = 30, None = 70 };

class MoPubAdConfig : public Zemra::Core::Ads::AbstractAdConfig {
    TITAN_CLASS(MoPubAdConfig)
public:
    struct Keys {
        CrossPlatformKey BannerKey;
        CrossPlatformKey InterstitialKey;
        CrossPlatformKey RewardKey;
        CrossPlatformKey AdcolonyAppId;
        CrossPlatformKey AdcolonyZoneIds;
        CrossPlatformKey ApplovinSdkKey;
        CrossPlatformKey ChartboostAppId;
        CrossPlatformKey ChartboostAppSignature;
        CrossPlatformKey FyberAppId;
        CrossPlatformKey InmobiAccountId;
        CrossPlatformKey IronsourceAppId;
        CrossPlatformKey MintegralAppId;
        CrossPlatformKey MintegralAppKey;
        CrossPlatformKey PangleAppId;
        CrossPlatformKey TapjoySdkKey;
        CrossPlatformKey EngineAdsGameId;
        CrossPlatformKey VerizonSideId;
        CrossPlatformKey VungleAppId;

        // Every key named after its KEY_FIELDS setting.
        Keys();
        void Fields(engine::FieldVisitor& f);
    };
    struct KeyField {
        std::string_view name;     // as in SetKeys's text
        std::string_view setting;  // under "secrets.mopub."
        CrossPlatformKey Keys::*member;
    };
    static const std::array<KeyField, 18> KEY_FIELDS;

    MoPubAdConfig() = default;

    void Fields(engine::FieldVisitor& f) override {
        AbstractAdConfig::Fields(f);
        f.Field("m_allowLegitimateInterest", m_allowLegitimateInterest);
        f.Field("m_logLevel", m_logLevel);
        f.Field("m_keys", m_keys);
    }

    bool AllowLegitimateInterest() const { return m_allowLegitimateInterest; }
    MoPubLogLevel LogLevel() const { return m_logLevel; }
    const Keys& GetKeys() const { return m_keys; }

    // Replaces the keys with those of a JSON text: {"BannerKey": {"m_androidKey": "<secret name>",
    // "m_iosKey": "<secret name>"}, ...}. False (the keys unchanged, the reason logged) when the text does
    // not read.
    bool SetKeys(std::string_view json);

    // The running platform's secret of each key (empty when the settings have none).
    engine::Secret BannerAdUnit() const { return m_keys.BannerKey.GetKey(); }
    engine::Secret InterstitialAdUnit() const { return m_keys.InterstitialKey.GetKey(); }
    engine::Secret RewardedAdUnit() const { return m_keys.RewardKey.GetKey(); }
    engine::Secret AdcolonyAppId() const { return m_keys.AdcolonyAppId.GetKey(); }
    engine::Secret AdcolonyZoneIds() const { return m_keys.AdcolonyZoneIds.GetKey(); }
    engine::Secret ApplovinSdkKey() const { return m_keys.ApplovinSdkKey.GetKey(); }
    engine::Secret ChartboostAppId() const { return m_keys.ChartboostAppId.GetKey(); }
    engine::Secret ChartboostAppSignature() const { return m_keys.ChartboostAppSignature.GetKey(); }
    engine::Secret FyberAppId() const { return m_keys.FyberAppId.GetKey(); }
    engine::Secret InmobiAccountId() const { return m_keys.InmobiAccountId.GetKey(); }
    engine::Secret IronSourceKey() const { return m_keys.IronsourceAppId.GetKey(); }
    engine::Secret MintegralAppId() const { return m_keys.MintegralAppId.GetKey(); }
    engine::Secret MintegralAppKey() const { return m_keys.MintegralAppKey.GetKey(); }
    engine::Secret PangleAppId() const { return m_keys.PangleAppId.GetKey(); }
    engine::Secret TapJoyKey() const { return m_keys.TapjoySdkKey.GetKey(); }
    engine::Secret EngineAdsGameId() const { return m_keys.EngineAdsGameId.GetKey(); }
    engine::Secret VerizonSideId() const { return m_keys.VerizonSideId.GetKey(); }
    engine::Secret VungleAppId() const { return m_keys.VungleAppId.GetKey(); }

private:
    bool m_allowLegitimateInterest = true;
    MoPubLogLevel m_logLevel = MoPubLogLevel::None;
    Keys m_keys;
};

// The reader behind SetKeys, a pure function (text in, result out): a fixed schema of texts; type names
// ("$type") and unknown members are ignored, absent keys keep their default names. Nothing, with `error`
// set, when the text is not a JSON object of that shape.
std::optional<MoPubAdConfig::Keys> ReadMoPubKeys(std::string_view json, std::string* error = nullptr);

}  // namespace Zemra::Ads::Mopub

template <>
struct engine::EnumInfo<Zemra::Ads::Mopub::MoPubLogLevel> {
    static constexpr std::string_view kName = "MoPubLogLevel";
    static constexpr EnumEntry kEntries[] = {{"Debug", 20}, {"Info", 30}, {"None", 70}};
};
