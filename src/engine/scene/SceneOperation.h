#pragma once
// One asynchronous scene load or unload. It completes on a later frame than the request; a routine can
// wait for it (`co_await *op;`), poll it, or give it a callback.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Scene;
class Engine;
class ParsedSceneFile;

enum class LoadSceneMode { Single, Additive };

class SceneOperation {
public:
    enum class Kind { Load, Unload };

    Kind GetKind() const { return kind_; }
    const std::string& SceneName() const { return sceneName_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    // Why it failed (also logged as an error), empty otherwise.
    const std::string& Error() const { return error_; }
    // 0 when asked, 0.5 once the file is read, 1 when done.
    float Progress() const { return progress_; }
    // The loaded scene; null for unloads, failures, and once that scene is unloaded.
    Scene* GetScene() const;

    // Runs when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(const SceneOperation&)> callback);

    auto operator co_await() const {
        return WaitUntil([self = self_.lock()] { return !self || self->done_; });
    }

private:
    friend class SceneManager;
    void Complete(std::string error);

    Kind kind_ = Kind::Load;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::string sceneName_;
    int buildIndex_ = -1;
    std::shared_ptr<const ParsedSceneFile> parsed_;  // read ahead of the build
    bool done_ = false;
    std::string error_;
    float progress_ = 0;
    uint64_t sceneId_ = 0;
    uint64_t requestFrame_ = 0;
    bool read_ = false;
    std::vector<std::function<void(const SceneOperation&)>> callbacks_;
    std::weak_ptr<SceneOperation> self_;
    Engine* engine_ = nullptr;
};

}  // namespace engine
