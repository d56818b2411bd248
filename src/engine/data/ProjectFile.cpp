/*
 * Reads project settings from JSON into a working copy and assigns it to the caller's settings
 * only when no problem was found. Plain fields go through the field reader, while layers and
 * collision pairs are read by hand because their names must be resolved to indices. Layers
 * therefore come before noCollisions, and range checks run last. Reading goes on after most
 * problems, so one call can report several. The path overloads add file reading and logging around
 * the text form.
 */
#include "engine/data/ProjectFile.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "engine/data/detail/FieldReader.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using data::Json;
using data::PointerAppend;

// Binds the navigation settings by reference, so reading through it writes straight into the
// working copy.
struct NavRecord {
    NavBakeSettings& nav;
    void Fields(FieldVisitor& f) {
        f.Field("agentRadius", nav.agentRadius);
        f.Field("agentHeight", nav.agentHeight);
        f.Field("agentMaxClimb", nav.agentMaxClimb);
        f.Field("agentMaxSlope", nav.agentMaxSlope);
        f.Field("cellSize", nav.cellSize);
        f.Field("cellHeight", nav.cellHeight);
    }
};

}  // namespace

bool LoadProjectSettingsFromText(std::string_view text, std::string_view fileLabel, ProjectSettings& settings,
                                 DataErrors& errors) {
    const std::string file(fileLabel);
    Json doc;
    if (!data::ParseJson(text, file, doc, errors))
        return false;
    data::ReadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    ctx.strict = true;
    // The key loop and the lookups below need an object, so any other JSON value ends the read
    // here.
    if (!doc.is_object()) {
        ctx.Error("", "expected an object of project settings, got " + data::Describe(doc));
        return false;
    }

    // Starts from the current settings, so an absent fixedStep, scenes, nav or layers keeps its
    // present value. Collision pairs are the exception and are rebuilt from scratch below.
    ProjectSettings out = settings;
    std::vector<std::vector<std::string>> noCollisions;
    std::vector<std::string> scenes = out.scenes;
    NavRecord nav{out.nav};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* const kKeys[] = {"layers", "noCollisions", "fixedStep", "maxFixedStepsPerFrame",
                                            "scenes", "nav"};
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            ctx.Error(PointerAppend("", it.key()), "unknown project setting \"" + it.key() + "\"");
    }
    // The callback below declares four of the six known keys, so a strict read would report
    // "layers" and "nav" as unknown.
    ctx.strict = false;  // checked above; "layers" is read by hand
    data::ReadRecord(doc, "", ctx, [&](FieldVisitor& f) {
        f.Field("fixedStep", out.fixedStep);
        f.Field("maxFixedStepsPerFrame", out.maxFixedStepsPerFrame);
        f.Field("scenes", scenes);
        f.Field("noCollisions", noCollisions);
    });
    if (auto n = doc.find("nav"); n != doc.end()) {
        // Nothing has checked the keys inside "nav" yet, so here the reader has to refuse unknown
        // ones.
        ctx.strict = true;
        data::ReadRecord(*n, "/nav", ctx, [&](FieldVisitor& f) { nav.Fields(f); });
    }
    if (auto layers = doc.find("layers"); layers != doc.end()) {
        if (!layers->is_object()) {
            ctx.Error("/layers",
                      "expected an object of layer number -> name, got " + data::Describe(*layers));
        } else {
            // A "layers" object replaces the whole table. Clearing it first also keeps old names
            // from counting as duplicates below.
            out.layerNames.fill("");
            for (auto it = layers->begin(); it != layers->end(); ++it) {
                const std::string p = PointerAppend("/layers", it.key());
                int index = -1;
                auto [ptr, ec] = std::from_chars(it.key().data(), it.key().data() + it.key().size(), index);
                // from_chars stops at the first character it cannot use, so the end pointer must
                // be compared too: "8x" parses as 8 but leaves "x" and is refused. "-1" parses
                // fully and fails the range test.
                if (ec != std::errc() || ptr != it.key().data() + it.key().size() || index < 0 ||
                    index >= kLayerCount) {
                    ctx.Error(p, "expected a layer number 0..31, got \"" + it.key() + "\"");
                    continue;
                }
                // An empty name is refused because an empty string marks an unnamed layer.
                if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                    ctx.Error(p, "expected a layer name, got " + data::Describe(it.value()));
                    continue;
                }
                const std::string name = it.value().get<std::string>();
                if (out.LayerIndex(name) >= 0) {
                    ctx.Error(p, "layer name \"" + name + "\" is used twice");
                    continue;
                }
                out.layerNames[static_cast<size_t>(index)] = name;
            }
        }
    }
    // All pairs collide until listed, so a file without "noCollisions" clears any exclusions the
    // settings had before.
    out.collides.fill(0xFFFFFFFFu);
    for (size_t i = 0; i < noCollisions.size(); ++i) {
        const std::string p = PointerAppend("/noCollisions", i);
        if (noCollisions[i].size() != 2) {
            ctx.Error(p, "expected a pair of layer names [\"A\", \"B\"]");
            continue;
        }
        const int a = out.LayerIndex(noCollisions[i][0]);
        const int b = out.LayerIndex(noCollisions[i][1]);
        // Both names are looked up before either is reported, so a pair with two unknown names
        // gives two errors.
        if (a < 0)
            ctx.Error(PointerAppend(p, 0), "unknown layer \"" + noCollisions[i][0] + "\"");
        if (b < 0)
            ctx.Error(PointerAppend(p, 1), "unknown layer \"" + noCollisions[i][1] + "\"");
        if (a >= 0 && b >= 0)
            out.SetLayersCollide(a, b, false);
    }
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(out.fixedStep > 0))
        ctx.Error("/fixedStep", "expected a step above 0, got " + std::to_string(out.fixedStep));
    if (out.maxFixedStepsPerFrame < 1)
        ctx.Error("/maxFixedStepsPerFrame",
                  "expected at least 1, got " + std::to_string(out.maxFixedStepsPerFrame));
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].empty())
            ctx.Error(PointerAppend("/scenes", i), "expected a scene name, got \"\"");
        // Compares with earlier entries only, so the later copy is the one reported: "A", "B", "A"
        // gives an error at /scenes/2.
        for (size_t j = 0; j < i; ++j) {
            if (scenes[j] == scenes[i])
                ctx.Error(PointerAppend("/scenes", i), "scene \"" + scenes[i] + "\" is listed twice");
        }
    }
    out.scenes = scenes;
    // The context's flag covers this read alone, while errors may already hold problems from the
    // caller.
    if (ctx.failed)
        return false;
    settings = std::move(out);
    return true;
}

bool LoadProjectSettings(std::string_view path, ProjectSettings& settings, DataErrors& errors) {
    std::string error;
    // The size limit bounds how much is read. A failure that comes with no message is reported as
    // a missing file.
    auto text = ReadWholeFile(std::string(path), &error, kMaxDataFileBytes);
    if (!text) {
        errors.Add(std::string(path), "", error.empty() ? std::string("file not found") : error);
        return false;
    }
    return LoadProjectSettingsFromText(*text, path, settings, errors);
}

// A failed load leaves the settings as they were, so start-up can go on with them after the log.
bool LoadProjectSettings(std::string_view path, ProjectSettings& settings) {
    DataErrors errors;
    const bool ok = LoadProjectSettings(path, settings, errors);
    errors.Log();
    return ok;
}

}  // namespace engine
