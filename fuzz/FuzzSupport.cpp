/*
 * Gives the fuzz targets one engine built on first use, the assets folder, a text view of the
 * input and a check that aborts. The engine lives as long as the process, so whatever an input
 * creates in it must be removed before the next input. BuildAndDiscard follows that rule: it
 * builds into a scratch scene, abandons the batch, unloads the scene and runs a frame.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Registration.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectFile.h"

namespace fuzz {

const std::string& AssetsRoot() {
    static const std::string root = [] {
        // An unset variable and an empty one both select the source tree's folder.
        const char* given = std::getenv("TITAN_ASSETS");
        return std::string(given && *given ? given : TITAN_SOURCE_ROOT "/assets");
    }();
    return root;
}

engine::Engine& SharedEngine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::log::SilenceConsole();
        // Classes and the animator folder are set up before the engine is constructed.
        app::RegisterAllClasses(engine::ClassRegistry::Global());
        engine::anim::AnimatorLibrary::Global().SetAssetsRoot(AssetsRoot());
        engine::EngineOptions options;
        options.headless = true;
        engine::LoadProjectSettings(AssetsRoot() + "/project.json", options.project);
        return std::make_unique<engine::Engine>(std::move(options));
    }();
    return *engine;
}

// Copies nothing: the view is valid only while the input bytes are.
std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void Check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: the input breaks a rule: %s\n", what);
    std::abort();
}

}  // namespace fuzz

#include "FuzzBuild.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/detail/Json.h"
#include "engine/data/detail/ObjectBuilder.h"

namespace fuzz {

void BuildAndDiscard(engine::AssetLibrary& library, std::string_view sceneText) {
    engine::Engine& engine = SharedEngine();
    engine::Scene& scratch = engine.CreateScene("fuzz");
    {
        engine::DataErrors errors;
        engine::data::Json doc;  // outlives the builder's second pass, which reads into it
        engine::Engine::CreationBatch batch(engine);
        engine::data::ObjectBuilder builder(engine, library, errors);
        if (engine::data::ParseJson(sceneText, "fuzz.json", doc, errors))
            builder.BuildScene(doc, "fuzz.json", scratch);
        builder.Finish();
        batch.Abandon();
    }
    // The block above has closed, so the builder and the batch are gone before their scene is
    // unloaded.
    engine.UnloadScene(scratch);
    engine.Frame();  // the unloaded scene goes at the end of a frame
}

}  // namespace fuzz
