/*
 * Connects the flow events of the game and result screens to level loads. Each path meets in
 * LoadCurrentLevel, which asks the level controller for a scene, hands it to the scene manager and
 * continues in one of two callbacks: the requested screen on success, the main screen on failure.
 * The handlers show the loading screen before they start a load. Subscriptions last from OnEnable
 * to OnDisable.
 */
#include "flow/ApplicationController.h"

#include "engine/core/Log.h"
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/SceneManagerController.h"
#include "vocabulary/FlowEvents.h"

namespace game {

void ApplicationController::OnEnable() {
    _levelRestart = FlowEvents::OnLevelRestart.Subscribe([this] { GameScreen_OnLevelRestart(); });
    _nextLevel = FlowEvents::OnNextLevelClicked.Subscribe([this] { ResultScreen_OnNextLevelClicked(); });
    _restart = FlowEvents::OnRestartClicked.Subscribe([this] { ResultScreen_OnRestartClicked(); });
}

void ApplicationController::OnDisable() {
    _levelRestart.Disconnect();
    _nextLevel.Disconnect();
    _restart.Disconnect();
}

void ApplicationController::StartApp() {
    FlowServices::Screens().GoToScreen(ScreenType::LoadingScreen);
    ReloadCurrentLevel(ScreenType::MainScreen, nullptr);
}

void ApplicationController::ReloadCurrentLevel(ScreenType screen, Callback action) {
    LoadCurrentLevel(screen, std::move(action));
}

void ApplicationController::GoToNextLevel(ScreenType screen, Callback action) {
    // The counter already moved in the game controller's result step.
    LoadCurrentLevel(screen, std::move(action));
}

// The screen switch and `action` wait for the scene manager's success callback; on failure
// `action` is dropped and LevelLoadFailed carries the reason instead.
void ApplicationController::LoadCurrentLevel(ScreenType screen, Callback action) {
    LevelController* level = LevelController::Instance();
    SceneManagerController* scenes = SceneManagerController::Instance();
    if (!level || !scenes) {
        engine::log::Error("ApplicationController: the game scene has no level controller or scene manager");
        return;
    }
    // Runs before the scene name is asked for, so the player's data is initialized ahead of the
    // load.
    level->Initialize();
    // Name and number are copied now because the load replaces the current scene, and the failure
    // message still needs them afterwards.
    const std::string sceneName = level->GetSceneName();
    const int levelNumber = level->CurrentLevel();
    scenes->LoadScene(
        sceneName, SceneMode::Replace, true,
        [this, screen, action = std::move(action)] {
            // Cleared before the screen switch and the action, so code that either one runs
            // already sees a playable level.
            _levelMissing = false;
            FlowServices::Screens().GoToScreen(screen);
            if (action)
                action();
        },
        [this, sceneName, levelNumber](const std::string& why) {
            // Left on the loading screen the player would wait for ever: back to the main screen.
            const std::string what = "level " + std::to_string(levelNumber) + " (scene '" + sceneName +
                                     "') cannot be loaded: " + why;
            engine::log::Error("ApplicationController: " + what + "; back to the main screen");
            // Set before the main screen opens and before the event is raised, so both find
            // LevelMissing() true.
            _levelMissing = true;
            FlowServices::Screens().GoToScreen(ScreenType::MainScreen);
            LevelLoadFailed.Raise(what);
        });
}

void ApplicationController::GameScreen_OnLevelRestart() {
    // During the wait after a win the level is over: a restart then would lose the win.
    if (const GameController* game = GameController::Instance(); game && game->LevelEnded())
        return;
    FlowServices::Screens().GoToScreen(ScreenType::LoadingScreen);
    // Two loads in sequence: once the first has succeeded and the game screen is shown, the action
    // starts a second one that ends on the main screen.
    ReloadCurrentLevel(ScreenType::GameScreen,
                       [this] { ReloadCurrentLevel(ScreenType::MainScreen, nullptr); });
}

void ApplicationController::ResultScreen_OnNextLevelClicked() {
    FlowServices::Screens().GoToScreen(ScreenType::LoadingScreen);
    GoToNextLevel(ScreenType::MainScreen, nullptr);
}

void ApplicationController::ResultScreen_OnRestartClicked() {
    FlowServices::Screens().GoToScreen(ScreenType::LoadingScreen);
    ReloadCurrentLevel(ScreenType::MainScreen, nullptr);
}

}  // namespace game
