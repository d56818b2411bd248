/*
 * Makes an object from a template in the engine's persistent scene, injects it from the container
 * and hands it back; a failure is logged and gives null. ComponentFromTemplate in the header
 * builds on this: it looks for its component on the returned object and logs through the second
 * function when there is none.
 */
#include "framework/core/context/TemplateInstaller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateAsset.h"
#include "framework/core/context/IInjectable.h"

namespace Zemra::Core {

engine::SceneObject* InstantiatePersistent(engine::di::Container& container, const engine::TemplateRef& ref) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent();
    if (!engine || !assets || ref.path.empty()) {
        engine::log::Error("TemplateInstaller: cannot make '" + ref.path +
                           "' (no engine, assets or template)");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.scene = &engine->PersistentScene();
    engine::DataErrors errors;
    engine::SceneObject* object = engine::InstantiateTemplate(*engine, *assets, ref.path, options, errors);
    if (!object) {
        engine::log::Error("TemplateInstaller: cannot make '" + ref.path + "': " + errors.ToString());
        return nullptr;
    }
    // Injected before it is returned, so ComponentFromTemplate gives the container a component
    // that already has its dependencies.
    InjectObject(container, *object);
    return object;
}

void LogTemplateWithout(const engine::TemplateRef& ref, std::string_view className) {
    engine::log::Error("TemplateInstaller: '" + ref.path + "' has no " + std::string(className) +
                       " at its root");
}

}  // namespace Zemra::Core
