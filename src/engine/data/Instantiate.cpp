/*
 * Builds template objects inside a creation batch and either commits the whole tree or abandons
 * it. The Instantiate overloads fill in InstantiateOptions and go through Logged, which finds the
 * asset and logs failures. InstantiateTemplate loads from the library it is given and leaves
 * problems to its caller; both routes end in Build.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/detail/ObjectBuilder.h"

namespace engine {
namespace {

SceneObject* Build(Engine& engine, AssetLibrary& library, const TemplateAsset& asset,
                   const InstantiateOptions& options, DataErrors& errors) {
    Engine::CreationBatch batch(engine);
    data::ObjectBuilder builder(engine, library, errors);
    // A parent wins over options.scene, which is then ignored. Without a parent, the root goes to
    // the given scene or else to the active one.
    Scene* scene = options.parent ? nullptr : (options.scene ? options.scene : engine.ActiveScene());
    SceneObject* root = builder.BuildTemplate(asset, options.parent, scene);
    // Finish comes first in the test so that it runs even when no root was built.
    if (!builder.Finish() || !root) {
        batch.Abandon();
        return nullptr;
    }
    // The pose is in place before OnCreate runs.
    if (options.position)
        root->SetPosition(*options.position);
    if (options.rotation)
        root->SetRotation(*options.rotation);
    batch.Commit();
    return root;
}

SceneObject* Logged(const TemplateRef& ref, const InstantiateOptions& options) {
    DataErrors errors;
    SceneObject* root = nullptr;
    AssetLibrary& library = AssetLibrary::Current();
    // An already resolved reference skips the library; otherwise the path is loaded now.
    std::shared_ptr<const TemplateAsset> asset = ref.resolved;
    if (!asset && !ref.path.empty())
        asset = library.LoadTemplate(ref.path, errors);
    if (!asset) {
        // Ensures the log gives a reason even when nothing was recorded, as with an empty path,
        // where no load is attempted.
        if (errors.Empty())
            errors.Add("<instantiate>", "",
                       ref.path.empty() ? "empty template reference" : "no template \"" + ref.path + "\"");
    } else {
        root = Build(Engine::Current(), library, *asset, options, errors);
    }
    if (!root) {
        log::Error("Instantiate " + (ref.path.empty() ? std::string("<empty>") : ref.path) + " failed");
        errors.Log();
    }
    return root;
}

}  // namespace

SceneObject* Instantiate(const TemplateRef& ref, SceneObject* parent) {
    InstantiateOptions options;
    options.parent = parent;
    return Logged(ref, options);
}

SceneObject* Instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
    InstantiateOptions options;
    options.parent = parent;
    // Pointers to the caller's arguments are enough, because the options are used only until
    // Logged returns.
    options.position = &position;
    options.rotation = &rotation;
    return Logged(ref, options);
}

SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent) {
    TemplateRef ref;
    ref.path = std::string(templatePath);
    return Instantiate(ref, parent);
}

SceneObject* InstantiateTemplate(Engine& engine, AssetLibrary& library, std::string_view templatePath,
                                 const InstantiateOptions& options, DataErrors& errors) {
    // Tested before loading so that a missing file is reported as such, under its file label.
    if (!library.Exists(templatePath)) {
        errors.Add(library.FileLabel(templatePath), "", "file not found");
        return nullptr;
    }
    auto asset = library.LoadTemplate(templatePath, errors);
    if (!asset)
        return nullptr;
    return Build(engine, library, *asset, options, errors);
}

}  // namespace engine
