/*
 * Enters the framework core's asset and component classes into the engine's class registry, each
 * with the names of its base classes.
 */
#include "framework/core/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "framework/core/context/InstallerAsset.h"
#include "framework/core/context/TemplateInstaller.h"
#include "framework/core/loader/CoreLoader.h"
#include "framework/core/loader/CoreLoaderConfigs.h"
#include "framework/core/loader/LoadingScreenController.h"
#include "framework/core/loader/SplashScreenController.h"
#include "framework/core/loader/StartupDebugInstaller.h"
#include "framework/core/utils/DeviceChange.h"
#include "framework/core/utils/DontDestroyObject.h"
#include "framework/core/utils/MIServiceLocator.h"

namespace Zemra::Core {

void RegisterFrameworkCoreClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // These two are entered as abstract, with an explicit kind, because they serve only as bases
    // for other classes.
    registry.Abstract(InstallerAsset::kClassName, ClassKind::Asset, {"Asset"});
    registry.Abstract(TemplateInstaller::kClassName, ClassKind::Component, {"Behaviour"});
    // The base is given through kClassName, so it follows a rename of InstallerAsset. The engine
    // bases are plain strings, which the compiler cannot check against the real inheritance.
    registry.RegisterAsset<CoreLoaderConfigs>({InstallerAsset::kClassName});
    registry.RegisterAsset<StartupDebugInstaller>({InstallerAsset::kClassName});
    registry.RegisterComponent<CoreLoader>({"Behaviour"});
    registry.RegisterComponent<SplashScreenController>({"Behaviour"});
    registry.RegisterComponent<LoadingScreenController>({"Behaviour"});
    registry.RegisterComponent<DontDestroyObject>({"Behaviour"});
    registry.RegisterComponent<MIServiceLocator>({"Behaviour"});
    registry.RegisterComponent<DeviceChange>({"Behaviour"});
}

}  // namespace Zemra::Core
