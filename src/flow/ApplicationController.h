#pragma once
// Turns the screens' buttons into level loads: asks the level controller which scene to load, has the
// scene manager load it in place of the current level, then switches to the requested screen.

#include <functional>

#include "engine/core/Event.h"
#include "vocabulary/GameEnums.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class ApplicationController : public SceneSingleton<ApplicationController> {
    TITAN_CLASS(ApplicationController)
public:
    using Callback = std::function<void()>;

    void StartApp();
    void ReloadCurrentLevel(ScreenType screen, Callback action);
    void GoToNextLevel(ScreenType screen, Callback action);

    // A level that cannot be loaded (its scene is missing or broken): logged, the flow goes back to the
    // main screen, and this tells the runner, which a headless run ends on. Argument: what went wrong.
    engine::Event<const std::string&> LevelLoadFailed;
    // True from a failed level load until a level loads: there is no level to play behind the screens.
    bool LevelMissing() const { return _levelMissing; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadCurrentLevel(ScreenType screen, Callback action);
    void GameScreen_OnLevelRestart();
    void ResultScreen_OnNextLevelClicked();
    void ResultScreen_OnRestartClicked();

    engine::ScopedConnection _levelRestart;
    engine::ScopedConnection _nextLevel;
    engine::ScopedConnection _restart;
    bool _levelMissing = false;
};

}  // namespace game
