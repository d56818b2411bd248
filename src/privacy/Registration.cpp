/*
 * Registers the privacy module's assets and components with the class registry, each with the name
 * of its base. It runs straight through and holds no state.
 */
#include "privacy/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "framework/core/context/InstallerAsset.h"
#include "privacy/consent/GdprSimpleInstaller.h"
#include "privacy/consent/NativeDialog.h"
#include "privacy/game/GDPRController.h"
#include "privacy/game/GDPRScreen.h"
#include "privacy/geo/IpApiConfig.h"
#include "privacy/geo/IpApiInstaller.h"
#include "privacy/tracking/IdfaInstaller.h"

namespace Zemra::Privacy {

void RegisterPrivacyClasses(engine::ClassRegistry& registry) {
    using Core::InstallerAsset;
    registry.RegisterAsset<Modules::IpApi::IpApiConfig>({"Asset"});
    // The three installers name InstallerAsset as their base, which lets them be treated as
    // installers, whereas IpApiConfig above is plain data and names just "Asset".
    registry.RegisterAsset<Modules::IpApi::IpApiInstaller>({InstallerAsset::kClassName});
    registry.RegisterAsset<Core::Utils::PrivacyPolicy::GdprSimpleInstaller>({InstallerAsset::kClassName});
    registry.RegisterAsset<Modules::Idfa::IdfaInstaller>({InstallerAsset::kClassName});
    registry.RegisterComponent<Core::Utils::PrivacyPolicy::AndroidDialog>({"Behaviour"});
    registry.RegisterComponent<game::GDPRController>({"Behaviour"});
    registry.RegisterComponent<game::GDPRScreen>({"Behaviour"});
}

}  // namespace Zemra::Privacy
