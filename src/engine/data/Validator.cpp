/*
 * Checks an assets folder by loading its files through the engine's own loaders and gathering the
 * problems in one report. Project settings come first because the headless engine is constructed
 * from them. Files are then visited in sorted order, and each goes to a registered folder check, a
 * built-in loader or a plain JSON parse. Checks that span files, such as duplicate asset names and
 * listed scenes that do not exist, come last.
 */
#include "engine/data/Validator.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/data/AssetCatalog.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/TemplateAsset.h"
#include "engine/data/detail/ObjectBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::map<std::string, AssetFileCheck>& FolderChecks() {
    // A function-local static is created on first use, so checks can be registered even during
    // static initialization.
    static std::map<std::string, AssetFileCheck> checks;
    return checks;
}

std::string TopFolder(const std::string& relative) {
    // Cuts at the first slash: "data/enemies/Guard.json" gives "data", while a file at the root
    // such as "catalog.json" gives an empty string.
    const size_t slash = relative.find('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Builds a scene or template into a scratch scene and throws it away: no hook runs.
void CheckTree(Engine& engine, AssetLibrary& library, const std::string& relative, DataErrors& problems) {
    Scene& scratch = engine.CreateScene("validate:" + relative);
    {
        data::Json doc;  // outlives the builder's second pass, which reads into it
        Engine::CreationBatch batch(engine);
        data::ObjectBuilder builder(engine, library, problems);
        if (TopFolder(relative) == "scenes") {
            std::string text;
            library.ReadText(relative, text);
            if (data::ParseJson(text, library.FileLabel(relative), doc, problems))
                builder.BuildScene(doc, library.FileLabel(relative), scratch);
        } else if (auto asset = library.LoadTemplate(relative, problems)) {
            builder.BuildTemplate(*asset, nullptr, &scratch);
        }
        // Called for the problems it adds. Its result is not needed, because the batch is
        // abandoned either way.
        builder.Finish();
        batch.Abandon();
    }
    // The inner block has ended, so the builder and the batch are destroyed before their scene is
    // unloaded.
    engine.UnloadScene(scratch);
}

}  // namespace

void AddAssetFileCheck(std::string folder, AssetFileCheck check) {
    // Registering a folder again replaces its earlier check.
    FolderChecks()[std::move(folder)] = std::move(check);
}

ValidationReport ValidateAssets(const std::string& assetsRoot) {
    ValidationReport report;
    DataErrors& problems = report.problems;
    std::error_code ec;
    if (!fs::is_directory(assetsRoot, ec)) {
        problems.Add(assetsRoot, "", "no such assets folder");
        return report;
    }

    AssetLibrary library(assetsRoot);
    EngineOptions options;
    options.headless = true;
    // If this fails, options.project keeps its defaults and validation continues with the
    // remaining files.
    LoadProjectSettings(library.FileLabel("project.json"), options.project, problems);
    ++report.filesChecked;
    Engine engine(options);
    const ProjectSettings& project = engine.Project();

    std::vector<std::string> files;
    for (auto e = fs::recursive_directory_iterator(assetsRoot, ec);
         !ec && e != fs::recursive_directory_iterator(); e.increment(ec)) {
        // The generic form uses forward slashes on every platform, which TopFolder and the name
        // comparisons below rely on.
        if (e->is_regular_file(ec))
            files.push_back(fs::relative(e->path(), assetsRoot, ec).generic_string());
    }
    // Directory order is unspecified; sorting gives the report the same order on each run.
    std::sort(files.begin(), files.end());

    for (const std::string& relative : files) {
        if (relative == "project.json")
            continue;
        const std::string folder = TopFolder(relative);
        const std::string label = library.FileLabel(relative);
        std::string text;
        library.ReadText(relative, text);
        // Registered checks come before the extension test and the built-in cases, so they receive
        // files of any type and can take over a folder such as "scenes".
        if (auto check = FolderChecks().find(folder); check != FolderChecks().end()) {
            ++report.filesChecked;
            check->second(relative, text, label, problems);
            continue;
        }
        if (fs::path(relative).extension() != ".json")
            continue;
        ++report.filesChecked;
        if (relative == "catalog.json") {
            AssetCatalog catalog(engine, library);
            catalog.Load(problems);
        } else if (folder == "scenes" || folder == "templates") {
            CheckTree(engine, library, relative, problems);
        } else if (folder == "data") {
            // Assets are loaded by file name without folder or extension:
            // "data/enemies/Guard.json" is asked for as "Guard". Two files can therefore share a
            // name, which is reported after the loop.
            library.LoadAsset(fs::path(relative).stem().string(), problems);
        } else {
            // Other JSON files have no known structure here, so only their syntax is checked.
            data::Json doc;
            data::ParseJson(text, label, doc, problems);
        }
    }

    for (const std::string& name : library.DuplicateAssetNames())
        problems.Add(library.FileLabel("data"), "",
                     "asset name \"" + name + "\" is used by more than one file");
    for (size_t i = 0; i < project.scenes.size(); ++i) {
        // The settings list bare scene names, so "Game" is looked for as "scenes/Game.json" and a
        // miss is reported at its index in project.json.
        const std::string relative = "scenes/" + project.scenes[i] + ".json";
        if (!library.Exists(relative)) {
            problems.Add(library.FileLabel("project.json"), "/scenes/" + std::to_string(i),
                         "no scene file \"" + relative + "\"");
        }
    }
    return report;
}

}  // namespace engine
