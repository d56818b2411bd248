#pragma once
// Loads and unloads scenes one request at a time. A request made while another runs is dropped: nothing
// happens and its callback never runs. The callback of a finished request runs after the busy flag is
// cleared, so it may start the next request at once. A load that fails is logged and, after the busy
// flag is cleared, tells `onFailed` why (its completion callback never runs).

#include <functional>
#include <string>

#include "vocabulary/GameEnums.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class SceneManagerController : public SceneSingleton<SceneManagerController> {
    TITAN_CLASS(SceneManagerController)
public:
    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& why)>;

    bool IsBusy() const { return _isBusy; }
    void LoadScene(const std::string& newSceneName, SceneMode sceneMode, bool setAcvtive, Callback onComplete,
                   FailCallback onFailed = nullptr);
    void UnloadScene(const std::string& sceneName, Callback onComplete);
    void UnloadActiveScene(Callback onComplete);

protected:
    void OnDisable() override { _isBusy = false; }

private:
    engine::Routine LoadRoutine(std::string name, SceneMode mode, bool setActive, Callback onComplete,
                                FailCallback onFailed);
    engine::Routine UnloadRoutine(std::string name, Callback onComplete);
    engine::Routine UnloadActiveRoutine(Callback onComplete);
    void Finish(const Callback& onComplete);
    void Fail(const std::string& why, const FailCallback& onFailed = nullptr);

    bool _isBusy = false;
};

}  // namespace game
