/*
 * Makes the ads module known to the engine in two ways: its classes go into the registry passed
 * in, and a binder for its stand-by services goes to the core installer. The classes are entered
 * on each call, the binder is handed over on the first call only. The binder does its work later,
 * when it is given a container to fill.
 */
#include "ads/Registration.h"

#include "ads/advertising/AdvertisingManager.h"
#include "ads/advertising/Mediators.h"
#include "ads/core/AbstractAdConfig.h"
#include "ads/mopub/MoPubAdConfig.h"
#include "ads/mopub/MoPubInstaller.h"
#include "ads/mopub/MoPubTestManager.h"
#include "ads/simulator/ZemraAdsSimulator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/platform/Settings.h"
#include "framework/core/context/InstallerAsset.h"
#include "framework/core/loader/CoreInstaller.h"

namespace Zemra::Core::Ads {

namespace {

void BindStandBys(engine::di::Container& container) {
    // The settings are read when this binder runs, not when it is registered.
    container.Bind<ZemraAdsSimulationConfig>().FromInstance(std::make_shared<ZemraAdsSimulationConfig>(
        ZemraAdsSimulationConfig::FromSettings(engine::GlobalSettings())));
    // One object for both contracts (cached would make one per binding).
    container.Bind<IAds, IAdsEvents>().To<ZemraAdsSimulator>().AsSingle();
}

}  // namespace

void RegisterAdsClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // Abstract, so it is entered by name alone; MoPubAdConfig below names it as its base.
    registry.Abstract(AbstractAdConfig::kClassName, ClassKind::Asset, {"Asset"});
    registry.RegisterAsset<SkAdNetworkIdentifiers>({"Asset"});
    registry.RegisterAsset<Zemra::Ads::Mopub::MoPubAdConfig>({AbstractAdConfig::kClassName});
    registry.RegisterAsset<Zemra::Ads::Mopub::MoPubInstaller>({InstallerAsset::kClassName});
    registry.RegisterAsset<Advertising::MopubSettings>({"Asset"});
    registry.RegisterComponent<Advertising::AdvertisingManager>({"Behaviour"});
    registry.RegisterComponent<Advertising::MopubMediator>({"Behaviour"});
    registry.RegisterComponent<Advertising::IronSourceMediator>({"Behaviour"});
    registry.RegisterComponent<Advertising::ApplovinMediator>({"Behaviour"});
    registry.RegisterComponent<Zemra::Ads::Mopub::MoPubTestManager>({"Behaviour"});

    // The program registers its classes more than once (the validator, the game): add the stand-bys once.
    static bool standBysAdded = false;
    // The flag belongs to the process, not to a registry: a second registry still gets all the
    // classes, but no second binder is added.
    if (!standBysAdded) {
        standBysAdded = true;
        CoreInstaller::AddStandBy(&BindStandBys);
    }
}

}  // namespace Zemra::Core::Ads
