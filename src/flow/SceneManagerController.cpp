/*
 * Each public request claims the one busy flag and hands its work to a coroutine, which starts an
 * engine scene operation, waits for it and checks its result. A routine that runs to its end
 * leaves through Finish or Fail, and both clear the flag before they call back. If the routine
 * cannot be started at all, the request clears the flag itself. Only loads carry a failure
 * callback; an unload that fails is just logged.
 */
#include "flow/SceneManagerController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {

constexpr int kStartupSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// The level scene Replace may unload: never the scene that holds the controllers outliving levels, nor the
// start-up scene.
engine::Scene* ReplaceableActiveScene(engine::SceneManager& scenes) {
    // Null means there is nothing to unload first, and Replace then goes straight to loading.
    engine::Scene* active = scenes.GetActiveScene();
    if (!active || !active->IsLoaded())
        return nullptr;
    if (active->BuildIndex() == kGameSceneIndex || active->BuildIndex() == kStartupSceneIndex)
        return nullptr;
    return active;
}

bool Done(const std::shared_ptr<engine::SceneOperation>& op) {
    return !op || op->IsDone();
}

}  // namespace

void SceneManagerController::LoadScene(const std::string& newSceneName, SceneMode sceneMode, bool setAcvtive,
                                       Callback onComplete, FailCallback onFailed) {
    if (_isBusy)
        return;
    // Claimed before StartRoutine: if the routine ended within that call, setting the flag
    // afterwards would leave it on and drop every later request.
    _isBusy = true;
    // The failure callback is copied, not moved, because it is still needed here when the routine
    // does not start.
    if (!StartRoutine(LoadRoutine(newSceneName, sceneMode, setAcvtive, std::move(onComplete), onFailed))) {
        _isBusy = false;
        if (onFailed)
            onFailed("the scene manager is not active");
    }
}

void SceneManagerController::UnloadScene(const std::string& sceneName, Callback onComplete) {
    if (_isBusy)
        return;
    _isBusy = true;
    // With no failure callback to call, a refused start only frees the flag, and onComplete never
    // runs.
    if (!StartRoutine(UnloadRoutine(sceneName, std::move(onComplete))))
        _isBusy = false;
}

void SceneManagerController::UnloadActiveScene(Callback onComplete) {
    if (_isBusy)
        return;
    _isBusy = true;
    if (!StartRoutine(UnloadActiveRoutine(std::move(onComplete))))
        _isBusy = false;
}

void SceneManagerController::Finish(const Callback& onComplete) {
    _isBusy = false;
    if (onComplete)
        onComplete();
}

void SceneManagerController::Fail(const std::string& why, const FailCallback& onFailed) {
    // A request that cannot complete must not leave every later request dropped.
    engine::log::Error("SceneManagerController: " + why);
    _isBusy = false;
    if (onFailed)
        onFailed(why);
}

// The name and callbacks are taken by value so that they live in the coroutine's frame; references
// to the caller's arguments could dangle after the first wait.
engine::Routine SceneManagerController::LoadRoutine(std::string name, SceneMode mode, bool setActive,
                                                    Callback onComplete, FailCallback onFailed) {
    engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    if (!scenes) {
        Fail("no scene manager", onFailed);
        co_return;
    }
    if (name.empty()) {
        Fail("no scene name to load", onFailed);
        co_return;
    }
    std::shared_ptr<engine::SceneOperation> load;
    if (mode == SceneMode::Replace) {
        // A level with build index 2 is unloaded here before the new one loads. With index 0 or 1
        // active, nothing is unloaded and the new scene is added beside it.
        if (engine::Scene* level = ReplaceableActiveScene(*scenes)) {
            auto unload = scenes->UnloadSceneAsync(*level);
            // Capturing by reference works across the wait because the local lives in the
            // coroutine's frame.
            co_await engine::WaitUntil([&] { return Done(unload); });
            // When the old level stays, the new one is not loaded, so the two never end up side by
            // side.
            if (!unload->Succeeded()) {
                Fail("could not unload '" + unload->SceneName() + "': " + unload->Error(), onFailed);
                co_return;
            }
        }
        // Additive keeps the scene with the long-lived controllers loaded; the old level has
        // already been dealt with above.
        load = scenes->LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    } else {
        load = scenes->LoadSceneAsync(name, mode == SceneMode::Single ? engine::LoadSceneMode::Single
                                                                      : engine::LoadSceneMode::Additive);
    }
    co_await engine::WaitUntil([&] { return Done(load); });
    if (!load->Succeeded()) {
        Fail("could not load '" + name + "': " + load->Error(), onFailed);
        co_return;
    }
    if (setActive) {
        // The scene is looked up by name only after this wait. If it is gone by then, activation
        // is skipped and the request still completes normally.
        co_await engine::EndOfFrame();
        if (engine::Scene* loaded = scenes->GetSceneByName(name))
            scenes->SetActiveScene(loaded);
    }
    Finish(onComplete);
}

engine::Routine SceneManagerController::UnloadRoutine(std::string name, Callback onComplete) {
    engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    // Without a manager, or when no scene of that name is found, control falls through to Finish:
    // a scene that is already absent counts as unloaded.
    if (engine::Scene* scene = scenes ? scenes->GetSceneByName(name) : nullptr) {
        auto unload = scenes->UnloadSceneAsync(*scene);
        co_await engine::WaitUntil([&] { return Done(unload); });
        if (!unload->Succeeded()) {
            Fail("could not unload '" + name + "': " + unload->Error());
            co_return;
        }
    }
    Finish(onComplete);
}

engine::Routine SceneManagerController::UnloadActiveRoutine(Callback onComplete) {
    engine::SceneManager* scenes = engine::SceneManager::TryCurrent();
    engine::Scene* active = scenes ? scenes->GetActiveScene() : nullptr;
    // Unlike an unload by name, having nothing to unload is a failure here, and onComplete does
    // not run.
    if (!active) {
        Fail("no active scene to unload");
        co_return;
    }
    auto unload = scenes->UnloadSceneAsync(*active);
    co_await engine::WaitUntil([&] { return Done(unload); });
    if (!unload->Succeeded()) {
        Fail("could not unload the active scene: " + unload->Error());
        co_return;
    }
    Finish(onComplete);
}

}  // namespace game
