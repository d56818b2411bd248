#pragma once
// The ad configuration every network's configuration builds on (assets/data/ads/<Name>.json): the
// interstitial cooldown and reload loop, and where the banner goes. The cooldown is a remote field
// ("interstitial_timeout"), so SetJsonToConfig can replace it; nothing in this game does, so the asset's
// value holds.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/core/BannerPosition.h"
#include "engine/core/FieldVisitor.h"
#include "framework/core/remote/RemoteField.h"

namespace Zemra::Core::Ads {

class AbstractAdConfig : public RemoteConfigAsset {
    TITAN_INTERFACE(AbstractAdConfig)
public:
    std::string_view ClassName() const override { return kClassName; }
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_interstitialTimeout", m_interstitialTimeout);
        f.Field("m_interstitialReloadTimeoutSec", m_interstitialReloadTimeoutSec);
        f.Field("m_interstitialReloadMaxAttempts", m_interstitialReloadMaxAttempts);
        f.Field("m_enableBannerOnStart", m_enableBannerOnStart);
        f.Field("m_bannerPosition", m_bannerPosition);
    }
    void RemoteFields(RemoteFieldList& f) override {
        f.Field(RemoteFloatField("interstitial_timeout"), m_interstitialTimeout);
    }

    float InterstitialTimeout() const { return m_interstitialTimeout; }
    int32_t InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    // (sic) the name the rest of the framework knows it by.
    int32_t IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }
    bool EnableBannerOnStart() const { return m_enableBannerOnStart; }
    Ads::BannerPosition BannerPosition() const { return m_bannerPosition; }

    void SetInterstitialTimeout(float seconds) { m_interstitialTimeout = seconds; }
    void SetInterstitialReloadTimeoutSec(int32_t seconds) { m_interstitialReloadTimeoutSec = seconds; }
    void SetInterstitialReloadMaxAttempts(int32_t attempts) { m_interstitialReloadMaxAttempts = attempts; }
    void SetBannerPosition(Ads::BannerPosition position) { m_bannerPosition = position; }

protected:
    float m_interstitialTimeout = 30;
    int32_t m_interstitialReloadTimeoutSec = 5;
    int32_t m_interstitialReloadMaxAttempts = 100;
    bool m_enableBannerOnStart = false;
    Ads::BannerPosition m_bannerPosition = Ads::BannerPosition::Bottom;
};

// The ad-network identifiers an iOS build must declare; filled in the data file, read by no code.
class SkAdNetworkIdentifiers : public engine::Asset {
    TITAN_CLASS(SkAdNetworkIdentifiers)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("m_skAdNetworkIdentifiers", m_skAdNetworkIdentifiers);
    }
    const std::vector<std::string>& Identifiers() const { return m_skAdNetworkIdentifiers; }

private:
    std::vector<std::string> m_skAdNetworkIdentifiers;
};

}  // namespace Zemra::Core::Ads
