#pragma once
// Making objects from template files. The whole tree is built in one creation batch: OnCreate of every
// component, then OnEnable of the active ones, all before the call returns. A template with problems
// builds nothing: the call logs them and returns null.

#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/data/DataError.h"

namespace engine {

class SceneObject;
class Scene;
class Engine;
class AssetLibrary;

// Under `parent` (or as a root of the active scene) with the template's own local pose.
SceneObject* Instantiate(const TemplateRef& ref, SceneObject* parent = nullptr);
// At a world position and rotation, under `parent` or as a root of the active scene.
SceneObject* Instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
// By path relative to the assets folder ("templates/Human.json").
SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);

// The general form: explicit engine, library and scene; problems go to `errors` instead of the log.
struct InstantiateOptions {
    SceneObject* parent = nullptr;
    Scene* scene = nullptr;  // for a root; default the active scene
    const Vec3* position = nullptr;
    const Quat* rotation = nullptr;
};
SceneObject* InstantiateTemplate(Engine& engine, AssetLibrary& library, std::string_view templatePath,
                                 const InstantiateOptions& options, DataErrors& errors);

}  // namespace engine
