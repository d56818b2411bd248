#pragma once
// The asset catalogue (assets/catalog.json): templates and assets addressed by a 32-hex-digit id, loaded
// asynchronously. An answer always arrives on a later frame (in the input phase, with the other outside
// answers), through the callback and through the request, which a routine can await:
//
//   auto request = catalog.LoadByGuid("0123456789abcdef0123456789abcdef");
//   co_await *request;
//   if (request->Succeeded()) ...
//
//   {"entries": {"0123456789abcdef0123456789abcdef": "templates/ui/LoadingPanel.json",
//                "fedcba9876543210fedcba9876543210": "data/CoreLoaderConfigs.json"}}

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/DataError.h"

namespace engine {

class Engine;
class AssetLibrary;

class AssetRequest {
public:
    const std::string& Id() const { return id_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && result_ != nullptr; }
    // The loaded TemplateAsset or typed asset; null until done, and on failure.
    const std::shared_ptr<Asset>& Result() const { return result_; }

    auto operator co_await() const {
        return WaitUntil([self = self_.lock()] { return !self || self->done_; });
    }

private:
    friend class AssetCatalog;
    std::string id_;
    bool done_ = false;
    std::shared_ptr<Asset> result_;
    std::function<void(bool, std::shared_ptr<Asset>)> callback_;
    uint64_t requestFrame_ = 0;
    std::weak_ptr<AssetRequest> self_;
};

class AssetCatalog {
public:
    using Callback = std::function<void(bool ok, std::shared_ptr<Asset> asset)>;

    // Reads `catalogPath` (relative to the library's folder) the first time it is needed.
    AssetCatalog(Engine& engine, AssetLibrary& library, std::string catalogPath = "catalog.json");
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    static AssetCatalog* TryCurrent();

    std::shared_ptr<AssetRequest> LoadByGuid(std::string_view id, Callback callback = {});
    // The path the id maps to, or empty.
    std::string PathOf(std::string_view id);
    // Reads the catalogue now; false with the problems (bad ids, missing files) when it is broken.
    bool Load(DataErrors& errors);

    static bool IsValidId(std::string_view id);

private:
    void Answer();

    Engine& engine_;
    AssetLibrary& library_;
    std::string catalogPath_;
    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> entries_;
    std::vector<std::shared_ptr<AssetRequest>> pending_;
    Connection phase_;
    AssetCatalog* previous_ = nullptr;
};

}  // namespace engine
