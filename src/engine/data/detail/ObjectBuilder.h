#pragma once
// Builds object trees from scene and template files in two passes: first every object and component
// (so references may point forward), then every component's fields, template fields before the
// overrides of their instances. Call it inside a creation batch; when Failed(), abandon the batch.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/FieldJson.h"
#include "engine/data/TemplateAsset.h"
#include "engine/data/detail/Json.h"

namespace engine::data {

// Paths of one file: a scene's roots ("Root/Child"), or relative to a template's root ("Child", "" for
// the root itself).
class BuildScope final : public ObjectScope {
public:
    explicit BuildScope(bool relative) : relative_(relative) {}
    SceneObject* Find(std::string_view path) const override;
    std::vector<SceneObject*> roots;
    // Paths looked up that pass twin names; the builder reports them.
    mutable std::vector<std::string> ambiguous;

private:
    bool relative_;
};

class ObjectBuilder {
public:
    ObjectBuilder(Engine& engine, AssetLibrary& library, DataErrors& errors);

    // The entries of a scene file ({"objects": [...]}) as roots of `scene`.
    void BuildScene(const Json& doc, const std::string& file, Scene& scene);
    // One instance of a template under `parent` (or a root of `scene`).
    SceneObject* BuildTemplate(const TemplateAsset& asset, SceneObject* parent, Scene* scene);
    // Second pass: reads every component's fields. False when anything was wrong.
    bool Finish();
    bool Failed() const { return failed_; }

private:
    struct PendingRead {
        std::shared_ptr<Component> component;
        const Json* value;  // the "fields" object, or an override's value
        std::string field;  // set for an override: the one field it sets
        std::string file;
        std::string pointer;
        std::shared_ptr<BuildScope> scope;
    };

    SceneObject* BuildEntry(const Json& node, const std::string& pointer, const std::string& file,
                            SceneObject* parent, Scene* scene, const std::shared_ptr<BuildScope>& scope);
    SceneObject* BuildInstance(const Json& node, const std::string& pointer, const std::string& file,
                               SceneObject* parent, Scene* scene, const std::shared_ptr<BuildScope>& scope);
    SceneObject* Instantiate(const TemplateAsset& asset, SceneObject* parent, Scene* scene,
                             const std::string& refFile, const std::string& refPointer);
    void ApplyProperties(SceneObject& object, const Json& node, const std::string& pointer,
                         const std::string& file);
    void BuildComponents(SceneObject& object, const Json& list, const std::string& pointer,
                         const std::string& file, const std::shared_ptr<BuildScope>& scope);
    void BuildChildren(SceneObject& object, const Json& list, const std::string& pointer,
                       const std::string& file, const std::shared_ptr<BuildScope>& scope);
    void ApplyOverrides(SceneObject& root, const Json& list, const std::string& pointer,
                        const std::string& file, const std::shared_ptr<BuildScope>& scope);
    bool SetLayer(SceneObject& object, const Json& value, const std::string& pointer,
                  const std::string& file);
    void Error(const std::string& file, const std::string& pointer, std::string message);

    Engine& engine_;
    AssetLibrary& library_;
    DataErrors& errors_;
    bool failed_ = false;
    std::vector<PendingRead> pending_;
    std::vector<std::shared_ptr<const TemplateAsset>> keep_;  // the files the pending reads point into
    std::vector<std::string> templateStack_;
};

}  // namespace engine::data
