/*
 * Makes the upgrade classes known to the class registry: three settings assets under a common
 * abstract base, and two controllers registered as behaviours.
 */
#include "titan/upgrades/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "titan/upgrades/CritHitController.h"
#include "titan/upgrades/TitanUpgradesController.h"
#include "titan/upgrades/UpgradeSettings.h"

namespace game {

void RegisterUpgradeClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // Registered by name as abstract, ahead of the three assets that list it as their base.
    registry.Abstract("BaseUpgradeSettings", ClassKind::Asset, {"Asset"});
    registry.RegisterAsset<HealthUpgradeSettings>({"BaseUpgradeSettings"});
    registry.RegisterAsset<DamageUpgradeSettings>({"BaseUpgradeSettings"});
    registry.RegisterAsset<CritHitUpgradeSettings>({"BaseUpgradeSettings"});
    registry.RegisterComponent<TitanUpgradesController>({"Behaviour"});
    registry.RegisterComponent<CritHitController>({"Behaviour"});
}

}  // namespace game
