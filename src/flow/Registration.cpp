/*
 * Lists the level flow's asset and component classes in the engine's class registry, each with the
 * name of its parent class.
 */
#include "flow/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "flow/ApplicationController.h"
#include "flow/ApplicationManager.h"
#include "flow/GameController.h"
#include "flow/HapticController.h"
#include "flow/LevelController.h"
#include "flow/PlayerController.h"
#include "flow/RemoteConfig.h"
#include "flow/RemotesController.h"
#include "flow/SceneManagerController.h"

namespace game {

void RegisterFlowClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // RemoteConfig has a pure virtual method and cannot be created, so it is entered by name only,
    // as the parent that the four typed assets refer to.
    registry.Abstract("RemoteConfig", ClassKind::Asset, {"Asset"});
    registry.RegisterAsset<RemoteConfigBool>({"RemoteConfig"});
    registry.RegisterAsset<RemoteConfigInt>({"RemoteConfig"});
    registry.RegisterAsset<RemoteConfigFloat>({"RemoteConfig"});
    registry.RegisterAsset<RemoteConfigString>({"RemoteConfig"});
    // Components are entered directly under Behaviour, even those that derive from a
    // SceneSingleton template, such as PlayerController; the template itself is not named here.
    registry.RegisterComponent<ApplicationManager>({"Behaviour"});
    registry.RegisterComponent<ApplicationController>({"Behaviour"});
    registry.RegisterComponent<SceneManagerController>({"Behaviour"});
    registry.RegisterComponent<GameController>({"Behaviour"});
    registry.RegisterComponent<LevelController>({"Behaviour"});
    registry.RegisterComponent<PlayerController>({"Behaviour"});
    registry.RegisterComponent<RemotesController>({"Behaviour"});
    registry.RegisterComponent<HapticController>({"Behaviour"});
}

}  // namespace game
