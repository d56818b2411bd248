/*
 * Finds, parses and caches templates by path and typed assets by file name. Both kinds of load
 * look in the cache, read text through ReadText (memory first, then disk), parse it, build the
 * object and keep it, or its errors, in a Loaded entry. Asset names first go through an index of
 * data/, built on the first lookup and rebuilt after AddFile or Clear. Reading an asset's fields
 * can enter the library again for other assets, so its entry is in the map beforehand. Libraries
 * form a stack, with the newest as the current one.
 */
#include "engine/data/AssetLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/FieldRules.h"
#include "engine/data/TemplateAsset.h"
#include "engine/data/detail/FieldReader.h"
#include "engine/data/detail/TemplateData.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

AssetLibrary* g_current = nullptr;
namespace fs = std::filesystem;

}  // namespace

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) {
    // "assets//" becomes "assets", so FileLabel can add its own slash; a lone "/" is kept as the
    // file system root.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
    previous_ = g_current;
    g_current = this;
}

AssetLibrary::~AssetLibrary() {
    // Assets may refer to one another, so this runs over their fields while every entry is still
    // in the map, before the members are destroyed.
    for (auto& [name, loaded] : assets_) {
        if (auto* asset = dynamic_cast<Asset*>(loaded.object.get()))
            data::ClearReferences([asset](FieldVisitor& v) { asset->Fields(v); });
    }
    if (g_current == this)
        g_current = previous_;
}

AssetLibrary* AssetLibrary::TryCurrent() {
    return g_current;
}

// Building the fallback also makes it current, so later calls return it through g_current, and a
// library made afterwards has it as its predecessor.
AssetLibrary& AssetLibrary::Current() {
    if (!g_current) {
        // Code that loads before the program made its library reads the default folder.
        static AssetLibrary fallback("assets");
        return fallback;
    }
    return *g_current;
}

std::string AssetLibrary::FileLabel(std::string_view relative) const {
    return root_.empty() ? std::string(relative) : root_ + "/" + std::string(relative);
}

// A new file makes the name index stale, but templates and assets already loaded stay as they were
// until forgotten.
void AssetLibrary::AddFile(std::string relative, std::string text) {
    memoryFiles_[std::move(relative)] = std::move(text);
    indexed_ = false;
}

bool AssetLibrary::Exists(std::string_view relative) const {
    if (memoryFiles_.count(std::string(relative)))
        return true;
    std::error_code ec;
    return fs::is_regular_file(FileLabel(relative), ec);
}

// On failure text is left alone. The kMaxDataFileBytes limit is passed only to the disk read;
// memory files aren't measured.
bool AssetLibrary::ReadText(std::string_view relative, std::string& text) const {
    if (auto it = memoryFiles_.find(relative); it != memoryFiles_.end()) {
        text = it->second;
        return true;
    }
    std::string error;
    auto bytes = ReadWholeFile(FileLabel(relative), &error, kMaxDataFileBytes);
    if (!bytes) {
        if (!error.empty())
            log::Error("Assets: " + error);
        return false;
    }
    text = std::move(*bytes);
    return true;
}

// A failure is cached too, as a null object with its errors: the next call for the same path skips
// the file and appends those errors again.
std::shared_ptr<const TemplateAsset> AssetLibrary::LoadTemplate(std::string_view path, DataErrors& errors) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Loaded loaded;
        const std::string file = FileLabel(path);
        std::string text;
        if (!ReadText(path, text)) {
            loaded.errors.Add(file, "", "file not found");
        } else {
            auto parsed = std::make_shared<data::TemplateData>();
            if (data::ParseJson(text, file, parsed->root, loaded.errors)) {
                if (!parsed->root.is_object()) {
                    loaded.errors.Add(file, "",
                                      "expected a template object, got " + data::Describe(parsed->root));
                } else {
                    loaded.object =
                        std::make_shared<TemplateAsset>(std::string(path), file, std::move(parsed));
                }
            }
        }
        it = templates_.emplace(std::string(path), std::move(loaded)).first;
    }
    errors.Append(it->second.errors);
    return std::static_pointer_cast<const TemplateAsset>(it->second.object);
}

std::shared_ptr<const TemplateAsset> AssetLibrary::LoadTemplate(std::string_view path) {
    DataErrors errors;
    auto t = LoadTemplate(path, errors);
    errors.Log();
    return t;
}

void AssetLibrary::IndexAssets() {
    if (indexed_)
        return;
    indexed_ = true;
    assetFiles_.clear();
    auto note = [&](const std::string& relative) {
        const fs::path p(relative);
        if (p.extension() != ".json")
            return;
        // The key is the bare file name: data/ui/Menu.json is listed under "Menu", whatever its
        // folder.
        assetFiles_[p.stem().string()].push_back(relative);
    };
    std::error_code ec;
    const fs::path dataDir = fs::path(FileLabel("data"));
    if (fs::is_directory(dataDir, ec)) {
        for (auto e = fs::recursive_directory_iterator(dataDir, ec);
             !ec && e != fs::recursive_directory_iterator(); e.increment(ec)) {
            if (e->is_regular_file(ec))
                note("data/" + fs::relative(e->path(), dataDir, ec).generic_string());
        }
    }
    for (const auto& [relative, text] : memoryFiles_) {
        if (relative.rfind("data/", 0) == 0) {
            auto& list = assetFiles_[fs::path(relative).stem().string()];
            // A memory file that stands in for one on disk has the same relative path and is
            // already listed; adding it twice would make DuplicateAssetNames report it.
            if (std::find(list.begin(), list.end(), relative) == list.end())
                list.push_back(relative);
        }
    }
    // Directory order isn't specified, so sorting makes AssetPath pick the same file for a
    // duplicated name on each run.
    for (auto& [name, list] : assetFiles_)
        std::sort(list.begin(), list.end());
}

std::string AssetLibrary::AssetPath(std::string_view name) {
    IndexAssets();
    auto it = assetFiles_.find(name);
    return it == assetFiles_.end() || it->second.empty() ? std::string() : it->second.front();
}

std::vector<std::string> AssetLibrary::AssetNames() {
    IndexAssets();
    std::vector<std::string> out;
    for (const auto& [name, files] : assetFiles_)
        out.push_back(name);
    return out;
}

std::vector<std::string> AssetLibrary::DuplicateAssetNames() {
    IndexAssets();
    std::vector<std::string> out;
    for (const auto& [name, files] : assetFiles_) {
        if (files.size() > 1)
            out.push_back(name);
    }
    return out;
}

std::shared_ptr<Asset> AssetLibrary::LoadAsset(std::string_view name, DataErrors& errors) {
    if (auto it = assets_.find(name); it != assets_.end()) {
        errors.Append(it->second.errors);
        return std::static_pointer_cast<Asset>(it->second.object);
    }
    const std::string relative = AssetPath(name);
    // An unknown name gets no cache entry, so it can still be found once AddFile has supplied its
    // file.
    if (relative.empty()) {
        errors.Add(FileLabel("data"), "", "no asset named \"" + std::string(name) + "\"");
        return nullptr;
    }
    const std::string file = FileLabel(relative);
    Loaded& loaded = assets_[std::string(name)];
    auto fail = [&](std::string pointer, std::string message) {
        loaded.errors.Add(file, std::move(pointer), std::move(message));
    };

    std::string text;
    data::Json doc;
    if (!ReadText(relative, text)) {
        fail("", "file not found");
    } else if (data::ParseJson(text, file, doc, loaded.errors)) {
        if (!doc.is_object()) {
            fail("",
                 "expected an asset object {\"class\": ..., \"fields\": {...}}, got " + data::Describe(doc));
        } else {
            for (auto k = doc.begin(); k != doc.end(); ++k) {
                if (k.key() != "class" && k.key() != "fields")
                    fail(data::PointerAppend("", k.key()), "unknown asset property \"" + k.key() + "\"");
            }
            auto cls = doc.find("class");
            std::shared_ptr<Asset> asset;
            if (cls == doc.end() || !cls->is_string()) {
                fail("/class", "expected the asset's class name");
            } else {
                const std::string className = cls->get<std::string>();
                const ClassInfo* info = ClassRegistry::Global().Find(className);
                if (!info) {
                    fail("/class", "unknown class \"" + className + "\"");
                } else if (info->kind != ClassKind::Asset) {
                    fail("/class", "\"" + className + "\" is not an asset class");
                } else if (!(asset = ClassRegistry::Global().CreateAsset(className))) {
                    fail("/class", "\"" + className + "\" is abstract and cannot be loaded");
                }
            }
            // Fields aren't read once anything is wrong, even an unknown property beside "class",
            // so their own errors show up only after that is mended.
            if (asset && loaded.errors.Empty()) {
                asset->SetName(std::string(name));
                // Cached before its fields are read, so assets that name each other resolve.
                loaded.object = asset;
                auto fields = doc.find("fields");
                if (fields != doc.end()) {
                    data::ReadContext ctx;
                    ctx.file = file;
                    ctx.errors = &loaded.errors;
                    ctx.assets = this;
                    ctx.strict = true;
                    // Without an engine there is no project to take scene names from, so
                    // sceneNames keeps its default.
                    if (Engine* engine = Engine::TryCurrent())
                        ctx.sceneNames = &engine->Project().scenes;
                    data::ReadRecord(
                        *fields, "/fields", ctx, [&](FieldVisitor& v) { asset->Fields(v); },
                        asset->ClassName());
                }
                // Runs even when the file has no "fields", so the values a new object starts with
                // must meet the rules too.
                CheckFieldRules([&](FieldVisitor& v) { asset->Fields(v); }, file, "/fields",
                                std::string(asset->ClassName()), loaded.errors);
            }
        }
    }
    Loaded& entry = loaded;  // map nodes stay put while other assets load
    // One error in the fields or rules is enough to drop the object stored above. The entry stays,
    // so the next call answers from the cache with null and the same errors.
    if (!entry.errors.Empty())
        entry.object.reset();
    errors.Append(entry.errors);
    return std::static_pointer_cast<Asset>(entry.object);
}

std::shared_ptr<Asset> AssetLibrary::LoadAsset(std::string_view name) {
    DataErrors errors;
    auto a = LoadAsset(name, errors);
    errors.Log();
    return a;
}

void AssetLibrary::LogWrongClass(std::string_view name, std::string_view expected, const Asset& asset) const {
    log::Error("Asset \"" + std::string(name) + "\" is a " + std::string(asset.ClassName()) + ", not a " +
               std::string(expected));
}

// Dropping the entry also drops a remembered failure, so the next LoadTemplate reads the file
// again. Anyone still holding the template keeps it alive.
void AssetLibrary::ForgetTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end())
        templates_.erase(it);
}

// Files given through AddFile are kept; only what was loaded from memory or disk goes, and the
// index is rebuilt on the next name lookup.
void AssetLibrary::Clear() {
    templates_.clear();
    assets_.clear();
    indexed_ = false;
}

}  // namespace engine
