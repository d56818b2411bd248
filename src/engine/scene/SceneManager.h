#pragma once
// Scenes by name or build index (the project's scene list; files assets/scenes/<Name>.json), loaded
// single (every other scene is unloaded; objects kept by DontDestroyOnLoad stay) or additive, at once
// or asynchronously, and unloaded by name or handle.
//
// An asynchronous load asked in frame N reads the file at the end of frame N (a single load also unloads
// the other scenes then) and builds the scene at the start of frame N + 1, before that frame's OnStart:
// all OnCreate, then OnEnable of the active components, then OnStart before their first OnUpdate.
// A scene that is unknown, missing or broken fails with a logged error; nothing of it is left loaded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/DataError.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;
class AssetLibrary;

class SceneManager {
public:
    SceneManager(Engine& engine, AssetLibrary& library);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager made last and still alive.
    static SceneManager* TryCurrent();
    static SceneManager& Current();

    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Synchronous (tests, tools): the scene is built before the call returns; null on failure.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene, with the problems handed back instead of logged.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode, DataErrors& errors);

    // The scene stops counting as loaded now; its objects are destroyed at the end of the frame and the
    // operation completes then. Unloading the last loaded scene is refused.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    Scene* GetActiveScene() const;
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    std::vector<Scene*> LoadedScenes() const;
    void DontDestroyOnLoad(SceneObject* object);

    // Raised after a scene is built and its OnCreate/OnEnable have run.
    Event<Scene&, LoadSceneMode> SceneLoaded;

private:
    std::shared_ptr<SceneOperation> NewOperation(SceneOperation::Kind kind, std::string name);
    // Name and build index from the project's list; false with a message when it is not listed.
    bool Resolve(std::string_view name, int& buildIndex, std::string& error) const;
    void FailLater(const std::shared_ptr<SceneOperation>& op, std::string error);
    void EndOfFrame();
    void StartOfFrame();
    void OnSceneUnloaded(Scene& scene);

    Engine& engine_;
    AssetLibrary& library_;
    std::vector<std::shared_ptr<SceneOperation>> loads_;
    std::vector<std::shared_ptr<SceneOperation>> unloads_;
    std::vector<std::shared_ptr<SceneOperation>> failures_;
    Connection endOfFrame_;
    Connection startOfFrame_;
    Connection unloaded_;
    SceneManager* previous_ = nullptr;
};

}  // namespace engine
