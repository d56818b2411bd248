/*
 * Hands one registry to the registration function of each module in turn: the engine's modules
 * first, then the framework's core, UI and analytics, then the game's flow, world and screens,
 * with privacy and ads at the end. Nothing is kept here; the registry belongs to the caller and
 * carries the result. Code that finds classes by name, as the tap script does with Find, depends
 * on such a registry being filled before it asks.
 */
#include "app/Registration.h"

#include "ads/Registration.h"
#include "analytics/Registration.h"
#include "engine/anim/Registration.h"
#include "engine/core/ClassRegistry.h"
#include "engine/fx/Registration.h"
#include "engine/nav/Registration.h"
#include "engine/physics/Registration.h"
#include "engine/render/Registration.h"
#include "engine/ui/Registration.h"
#include "flow/Registration.h"
#include "framework/core/Registration.h"
#include "framework/ui/Registration.h"
#include "humans/Registration.h"
#include "privacy/Registration.h"
#include "screens/Registration.h"
#include "titan/Registration.h"
#include "titan/upgrades/Registration.h"
#include "world/Registration.h"
#include "world/buildings/Registration.h"
#include "world/explosives/Registration.h"
#include "world/stones/Registration.h"
#include "world/trees/Registration.h"
#include "world/water/Registration.h"

namespace app {

// A new module needs two edits: its header among the includes above, told apart from the others by
// folder, and its call at the right place below.
void RegisterAllClasses(engine::ClassRegistry& registry) {
    // One line per module; keep them in layer order.
    engine::RegisterCoreClasses(registry);
    engine::RegisterPhysicsClasses(registry);
    engine::RegisterNavClasses(registry);
    engine::RegisterFxClasses(registry);
    engine::RegisterRenderClasses(registry);
    engine::RegisterAnimClasses(registry);
    engine::RegisterUiClasses(registry);
    Zemra::Core::RegisterFrameworkCoreClasses(registry);
    Zemra::Core::UI::RegisterFrameworkUiClasses(registry);
    Zemra::Core::Analytics::RegisterAnalyticsClasses(registry);
    game::RegisterFlowClasses(registry);
    game::RegisterUpgradeClasses(registry);
    game::RegisterWorldClasses(registry);
    game::RegisterTitanClasses(registry);
    game::RegisterBuildingsClasses(registry);
    game::RegisterHumansClasses(registry);
    game::RegisterStonesClasses(registry);
    game::RegisterTreesClasses(registry);
    game::RegisterExplosivesClasses(registry);
    game::RegisterWaterClasses(registry);
    game::RegisterScreenClasses(registry);
    Zemra::Privacy::RegisterPrivacyClasses(registry);
    Zemra::Core::Ads::RegisterAdsClasses(registry);
}

}  // namespace app
