/*
 * Loads the configs record by its resource name, giving null when there is no asset library, and
 * binds that same record so that others can resolve it.
 */
#include "framework/core/loader/CoreLoaderConfigs.h"

#include "engine/data/AssetLibrary.h"

namespace Zemra::Core {

std::shared_ptr<CoreLoaderConfigs> CoreLoaderConfigs::Load() {
    engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent();
    return assets ? assets->Load<CoreLoaderConfigs>(RESOURCE_NAME) : nullptr;
}

void CoreLoaderConfigs::InstallBindings(engine::di::Container& container) {
    container.Bind<CoreLoaderConfigs>().FromInstance(std::static_pointer_cast<CoreLoaderConfigs>(
        std::static_pointer_cast<engine::Asset>(shared_from_this())));
}

}  // namespace Zemra::Core
