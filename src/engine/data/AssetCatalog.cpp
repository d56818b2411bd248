/*
 * Turns ids into loaded assets at least one frame after they are asked for. LoadByGuid only queues
 * a request stamped with the current frame; Answer, run in the Assets step, takes the requests of
 * earlier frames, finds each path through PathOf and loads it through the library. The catalogue
 * file is read by the first PathOf unless Load was called before. Ids are stored in lower case,
 * and lookups fold theirs the same way.
 */
#include "engine/data/AssetCatalog.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TemplateAsset.h"
#include "engine/data/detail/Json.h"

namespace engine {
namespace {
// The current catalogue; each one keeps its predecessor in previous_ and puts it back if destroyed
// while current.
AssetCatalog* g_current = nullptr;
}

AssetCatalog::AssetCatalog(Engine& engine, AssetLibrary& library, std::string catalogPath)
    : engine_(engine), library_(library), catalogPath_(std::move(catalogPath)) {
    // Before most input handlers, so a panel loaded this frame can be shown by this frame's input.
    phase_ = engine_.Schedule(FrameStep::Assets, [this] { Answer(); });
    previous_ = g_current;
    g_current = this;
}

AssetCatalog::~AssetCatalog() {
    if (g_current == this)
        g_current = previous_;
}

AssetCatalog* AssetCatalog::TryCurrent() {
    return g_current;
}

bool AssetCatalog::IsValidId(std::string_view id) {
    if (id.size() != 32)
        return false;
    for (char c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Bad entries are reported and skipped while good ones stay usable, so false doesn't mean an empty
// catalogue.
bool AssetCatalog::Load(DataErrors& errors) {
    // Set before reading, so a broken or missing file isn't read again by every PathOf.
    loaded_ = true;
    entries_.clear();
    const std::string file = library_.FileLabel(catalogPath_);
    std::string text;
    if (!library_.ReadText(catalogPath_, text)) {
        errors.Add(file, "", "file not found");
        return false;
    }
    data::Json doc;
    if (!data::ParseJson(text, file, doc, errors))
        return false;
    bool ok = true;
    auto fail = [&](const std::string& pointer, std::string message) {
        errors.Add(file, pointer, std::move(message));
        ok = false;
    };
    // The order matters: "entries" is indexed only once the document is known to be an object that
    // has it.
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        fail("", "expected {\"entries\": {id: path, ...}}");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "entries")
            fail(data::PointerAppend("", it.key()), "unknown catalogue property \"" + it.key() + "\"");
    }
    const data::Json& entries = doc["entries"];
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::string p = data::PointerAppend("/entries", it.key());
        if (!IsValidId(it.key())) {
            fail(p, "expected an id of 32 hex digits, got \"" + it.key() + "\"");
            continue;
        }
        if (!it.value().is_string()) {
            fail(p, "expected a file path, got " + data::Describe(it.value()));
            continue;
        }
        const std::string path = it.value().get<std::string>();
        if (!library_.Exists(path)) {
            fail(p, "no file \"" + path + "\"");
            continue;
        }
        if (path.rfind("templates/", 0) != 0 && path.rfind("data/", 0) != 0) {
            fail(p, "expected a file under templates/ or data/, got \"" + path + "\"");
            continue;
        }
        std::string id = it.key();
        for (char& c : id)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        entries_[id] = path;
    }
    return ok;
}

std::string AssetCatalog::PathOf(std::string_view id) {
    if (!loaded_) {
        DataErrors errors;
        Load(errors);
        errors.Log();
    }
    std::string key(id);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second;
}

std::shared_ptr<AssetRequest> AssetCatalog::LoadByGuid(std::string_view id, Callback callback) {
    auto request = std::make_shared<AssetRequest>();
    request->id_ = std::string(id);
    request->callback_ = std::move(callback);
    request->requestFrame_ = engine_.GetTime().frameCount;
    // A weak pointer, so the request doesn't keep itself alive; co_await locks it to hold the
    // request while waiting.
    request->self_ = request;
    pending_.push_back(request);
    return request;
}

void AssetCatalog::Answer() {
    const uint64_t frame = engine_.GetTime().frameCount;
    std::vector<std::shared_ptr<AssetRequest>> due;
    std::vector<std::shared_ptr<AssetRequest>> later;
    // A request made in frame 10 waits while the count is 10 and is answered at 11 or later.
    for (auto& r : pending_)
        (r->requestFrame_ < frame ? due : later).push_back(std::move(r));
    // Put back before any callback runs, so a callback may call LoadByGuid without disturbing the
    // loop below.
    pending_ = std::move(later);
    for (auto& r : due) {
        const std::string path = PathOf(r->id_);
        std::shared_ptr<Asset> result;
        if (path.empty()) {
            log::Error("Asset catalogue: no entry for id " + r->id_);
        } else if (path.rfind("templates/", 0) == 0) {
            // The library hands out const templates but a request carries a plain Asset, hence the
            // cast; the result is still the library's shared object.
            result = std::const_pointer_cast<TemplateAsset>(library_.LoadTemplate(path));
        } else {
            // Assets are found by name, so "data/CoreLoaderConfigs.json" is asked for as
            // "CoreLoaderConfigs".
            result = library_.LoadAsset(std::filesystem::path(path).stem().string());
        }
        // Filled in before the callback, which may read the request.
        r->done_ = true;
        r->result_ = result;
        if (auto cb = std::move(r->callback_))
            cb(result != nullptr, result);
    }
}

}  // namespace engine
