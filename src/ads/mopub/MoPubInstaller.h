#pragma once
// The MoPub module's installer (assets/data/ads/MoPubInstaller.json, listed in "CoreLoaderConfigs"):
// binds its configuration as the ad configuration; then, when the setting "ads.backend" is "mediation",
// replaces the stand-by ad service with MoPubAdManager (one object for IAds, IAdsEvents,
// AbstractAdManager and MoPubAdManager), binds the SDK (the stand-in here) and adds
// MoPubWaiter to the start-up waiters. With "simulator" the simulator stays. Unset, a windowed run takes
// the mediation network and a headless one the simulator.

#include "ads/mopub/MoPubAdConfig.h"
#include "engine/core/Handle.h"
#include "framework/core/context/InstallerAsset.h"

namespace Zemra::Ads::Mopub {

class MoPubInstaller : public Zemra::Core::InstallerAsset {
    TITAN_CLASS(MoPubInstaller)
public:
    void Fields(engine::FieldVisitor& f) override {
        InstallerAsset::Fields(f);
        f.Field("m_adConfig", m_adConfig);
    }
    void InstallBindings(engine::di::Container& container) override;
    void SetAdConfig(std::shared_ptr<MoPubAdConfig> config);

    // "ads.backend" is "mediation", or is unset in a windowed run (anything but "simulator" or
    // "mediation" is logged and read as the simulator).
    static bool MediationChosen();

private:
    engine::Handle<MoPubAdConfig> m_adConfig;
    std::shared_ptr<MoPubAdConfig> m_config;
};

}  // namespace Zemra::Ads::Mopub
