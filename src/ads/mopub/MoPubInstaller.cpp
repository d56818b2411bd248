/*
 * Decides at binding time which ad service the game gets. The configuration is bound in either
 * case; the choice of backend then either leaves the existing bindings alone or replaces them with
 * the mediation set.
 */
#include "ads/mopub/MoPubInstaller.h"

#include "ads/core/IAds.h"
#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubWaiter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "framework/core/loader/IWaiter.h"
#include "services/mopub/MoPubSdkStandIn.h"

namespace Zemra::Ads::Mopub {

void MoPubInstaller::SetAdConfig(std::shared_ptr<MoPubAdConfig> config) {
    // A configuration set here takes precedence over the one in the m_adConfig handle. It has to
    // be set before InstallBindings runs, which reads it once.
    m_config = std::move(config);
}

bool MoPubInstaller::MediationChosen() {
    // A player who presses "watch video" in a window expects to see one: windowed runs show the stand-in's
    // drawn ads unless told otherwise. Headless runs (tests, bots) keep the quick, silent simulator.
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const bool windowed = engine && !engine->Headless();
    // The setting, when present, overrides the kind of run: "simulator" in a windowed run gives
    // the simulator. The comparison is exact, so "Mediation" is warned about and also gives the
    // simulator.
    std::string backend = engine::GlobalSettings().GetString("ads.backend");
    if (backend.empty())
        backend = windowed ? "mediation" : "simulator";
    if (backend == "mediation")
        return true;
    if (backend != "simulator")
        engine::log::Warning(
            "Settings: ads.backend must be \"simulator\" or \"mediation\"; using the simulator");
    return false;
}

void MoPubInstaller::InstallBindings(engine::di::Container& container) {
    std::shared_ptr<MoPubAdConfig> config = m_config;
    // Peek gives a plain pointer, so shared_from_this is used to share ownership with the asset
    // instead of creating a second owner.
    if (!config && m_adConfig.Peek())
        config = std::static_pointer_cast<MoPubAdConfig>(
            std::static_pointer_cast<engine::Asset>(m_adConfig.Peek()->shared_from_this()));
    if (!config) {
        engine::log::Error("MoPubInstaller: no MoPubAdConfig is set; the defaults are used");
        config = std::make_shared<MoPubAdConfig>();
    }
    // Bound before the backend is chosen, so the simulator also finds an ad configuration.
    container.Rebind<Zemra::Core::Ads::AbstractAdConfig, MoPubAdConfig>().FromInstance(config);
    if (!MediationChosen())
        return;
    // Both interfaces are released first, so that the manager becomes their only binding.
    container.Unbind<Zemra::Core::Ads::IAds>();
    container.Unbind<Zemra::Core::Ads::IAdsEvents>();
    container
        .Bind<Zemra::Core::Ads::IAds, Zemra::Core::Ads::IAdsEvents, Zemra::Core::Ads::AbstractAdManager,
              MoPubAdManager, engine::di::IInitializable>()
        .To<MoPubAdManager>()
        .AsSingle();
    container.Rebind<services::mopub::IMoPubSdk>().To<services::mopub::MoPubSdkStandIn>().AsSingle();
    // Added with Bind, not Rebind, so the waiters of other modules stay bound.
    container.Bind<Zemra::Core::IWaiter>().To<MoPubWaiter>().AsSingle();
}

}  // namespace Zemra::Ads::Mopub
