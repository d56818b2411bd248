#pragma once
// Loads and unloads scenes one request at a time. A request made while another runs is dropped: nothing
// happens and its callback never runs. The callback of a finished request runs after the busy flag is
// cleared, so it may start the next request at once.

#include <functional>
#include <string>

#include "vocabulary/GameEnums.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class SceneManagerController : public SceneSingleton<SceneManagerController> {
    TITAN_CLASS(SceneManagerController)
public:
    using Callback = std::function<void()>;

    bool IsBusy() const { return _isBusy; }
    void LoadScene(const std::string& newSceneName, SceneMode sceneMode, bool setAcvtive,
                   Callback onComplete);
    void UnloadScene(const std::string& sceneName, Callback onComplete);
    void UnloadActiveScene(Callback onComplete);

protected:
    void OnDisable() override { _isBusy = false; }

private:
    engine::Routine LoadRoutine(std::string name, SceneMode mode, bool setActive, Callback onComplete);
    engine::Routine UnloadRoutine(std::string name, Callback onComplete);
    engine::Routine UnloadActiveRoutine(Callback onComplete);
    void Finish(const Callback& onComplete);
    void Fail(const std::string& why);

    bool _isBusy = false;
};

}  // namespace game
