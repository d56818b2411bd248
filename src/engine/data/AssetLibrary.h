#pragma once
// The assets folder as the program sees it: template files by path, typed asset records by name
// (assets/data/**/<Name>.json, each {"class": ..., "fields": {...}}), loaded once and shared. A failed
// load is remembered with its problems, so they are reported again to whoever asks but never re-read.
//
//   auto config = Resources::Load<CoreLoaderConfigs>("CoreLoaderConfigs");   // null (and logged) on error

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/data/DataError.h"

namespace engine {

class TemplateAsset;

class AssetLibrary {
public:
    // `root` is the assets folder; the library made last (and still alive) is the current one.
    explicit AssetLibrary(std::string root);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    static AssetLibrary* TryCurrent();
    static AssetLibrary& Current();

    const std::string& Root() const { return root_; }
    // The name a file goes by in messages: root + "/" + relative.
    std::string FileLabel(std::string_view relative) const;

    // Files held in memory take the place of files on disk (tests, tools, benchmarks).
    void AddFile(std::string relative, std::string text);
    bool Exists(std::string_view relative) const;
    bool ReadText(std::string_view relative, std::string& text) const;

    // Templates by path relative to the root ("templates/Human.json"); null when missing or broken.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path, DataErrors& errors);
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path);  // problems logged

    // Typed assets by name; null when missing or broken.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, DataErrors& errors);
    std::shared_ptr<Asset> LoadAsset(std::string_view name);  // problems logged
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name);

    // Relative path of the asset file with that name, or empty.
    std::string AssetPath(std::string_view name);
    // Every asset name under data/, and names that more than one file claims.
    std::vector<std::string> AssetNames();
    std::vector<std::string> DuplicateAssetNames();

    // Forgets every loaded template and asset (files changed on disk).
    void Clear();
    // Forgets one loaded template (its file changed; templates already made from it keep their copy).
    void ForgetTemplate(std::string_view path);

private:
    struct Loaded {
        std::shared_ptr<EngineObject> object;
        DataErrors errors;
    };
    void IndexAssets();
    void LogWrongClass(std::string_view name, std::string_view expected, const Asset& asset) const;

    std::string root_;
    std::map<std::string, std::string, std::less<>> memoryFiles_;
    std::map<std::string, Loaded, std::less<>> templates_;
    std::map<std::string, Loaded, std::less<>> assets_;
    bool indexed_ = false;
    std::map<std::string, std::vector<std::string>, std::less<>> assetFiles_;  // name -> relative paths
    AssetLibrary* previous_ = nullptr;
};

template <typename T>
std::shared_ptr<T> AssetLibrary::Load(std::string_view name) {
    std::shared_ptr<Asset> asset = LoadAsset(name);
    if (!asset)
        return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
        LogWrongClass(name, T::kClassName, *asset);
    return typed;
}

// Loads through the current library.
struct Resources {
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return AssetLibrary::Current().Load<T>(name);
    }
};

}  // namespace engine
