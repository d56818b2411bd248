/*
 * Turns scene JSON into objects in two steps that can be run apart: parsing to a document, then
 * building it inside a creation batch. The file and text forms chain into BuildParsedScene, which
 * commits the batch only if the builder finishes without problems.
 */
#include "engine/data/SceneFile.h"

#include "engine/core/Engine.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/detail/ObjectBuilder.h"

namespace engine {

// Keeps the file label beside the document, so a build run later can still name the source in its
// errors.
class ParsedSceneFile {
public:
    std::string file;
    data::Json doc;
};

std::shared_ptr<const ParsedSceneFile> ParseSceneFile(std::string_view text, std::string_view fileLabel,
                                                      DataErrors& errors) {
    auto parsed = std::make_shared<ParsedSceneFile>();
    parsed->file = std::string(fileLabel);
    if (!data::ParseJson(text, parsed->file, parsed->doc, errors))
        return nullptr;
    return parsed;
}

bool BuildSceneFromText(Engine& engine, AssetLibrary& library, std::string_view text,
                        std::string_view fileLabel, Scene& scene, DataErrors& errors) {
    auto parsed = ParseSceneFile(text, fileLabel, errors);
    // A failed parse gives null and stops here, before any batch is opened.
    return parsed && BuildParsedScene(engine, library, *parsed, scene, errors);
}

bool BuildParsedScene(Engine& engine, AssetLibrary& library, const ParsedSceneFile& parsed, Scene& scene,
                      DataErrors& errors) {
    Engine::CreationBatch batch(engine);
    data::ObjectBuilder builder(engine, library, errors);
    builder.BuildScene(parsed.doc, parsed.file, scene);
    // The document must stay alive until Finish returns, since the builder reads it again there.
    if (!builder.Finish()) {
        batch.Abandon();
        return false;
    }
    batch.Commit();
    return true;
}

bool BuildSceneFromFile(Engine& engine, AssetLibrary& library, std::string_view relativePath, Scene& scene,
                        DataErrors& errors) {
    std::string text;
    if (!library.ReadText(relativePath, text)) {
        errors.Add(library.FileLabel(relativePath), "", "file not found");
        return false;
    }
    return BuildSceneFromText(engine, library, text, library.FileLabel(relativePath), scene, errors);
}

}  // namespace engine
