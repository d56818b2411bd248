/*
 * Fills in the screen when it is enabled and decides what START does. OnEnable subscribes the
 * buttons, then takes the level number and the road from LevelController. The failure notice
 * follows ApplicationController, which is asked again when START is pressed. A normal start
 * initializes the level, opens the game screen and then sends the analytics event.
 */
#include "screens/MainScreen.h"

#include <string>

#include "flow/ApplicationController.h"
#include "flow/FlowServices.h"
#include "flow/LevelController.h"
#include "screens/LevelRoad.h"
#include "screens/ScreenAnalytics.h"
#include "screens/TextFormat.h"
#include "screens/UpgradeButtonsController.h"

namespace game {

engine::StaticEvent<> MainScreen::OnStartLevel;

void MainScreen::Fields(engine::FieldVisitor& f) {
    GUIScreen::Fields(f);
    f.Field("_startButton", _startButton);
    f.Field("_settingsButton", _settingsButton);
    f.Field("_level", _level);
    f.Field("_levelRoad", _levelRoad);
    f.Field("_upgradeButtonsController", _upgradeButtonsController);
    f.Field("_loadFailedNotice", _loadFailedNotice);
}

namespace {
bool LevelMissing() {
    // With no application controller the level counts as present, so START takes the normal path.
    const ApplicationController* app = ApplicationController::Instance();
    return app && app->LevelMissing();
}
}  // namespace

void MainScreen::OnEnable() {
    if (engine::ui::Button* start = _startButton.Get())
        _start = start->OnClick.Subscribe([this] { StartButton_OnClick(); });
    if (engine::ui::Button* settings = _settingsButton.Get())
        _settings = settings->OnClick.Subscribe(
            [] { FlowServices::Screens().GoToScreen(ScreenType::PlayerSettingsScreen); });
    const LevelController* level = LevelController::Instance();
    if (engine::ui::Text* label = _level.Get(); label && level)
        label->SetText(FormatText("LEVEL {0}", std::to_string(level->CurrentLevel())));
    // The road is marked by CurrentLocationLevel(), not by the number on the label; SetLevelRoad
    // ignores the id passed second.
    if (LevelRoad* road = _levelRoad.Get(); road && level)
        road->SetLevelRoad(level->CurrentLocationLevel(), level->CurrentLocationId());
    if (engine::SceneObject* notice = _loadFailedNotice.Get())
        notice->SetActive(LevelMissing());
}

void MainScreen::OnDisable() {
    _start.Disconnect();
    _settings.Disconnect();
}

void MainScreen::StartButton_OnClick() {
    // With no level behind the screens there is nothing to play: load it again instead.
    if (LevelMissing()) {
        FlowServices::Screens().GoToScreen(ScreenType::LoadingScreen);
        // LevelMissing() was true, which needs a non-null controller, so Instance() is used here
        // without another check.
        ApplicationController::Instance()->ReloadCurrentLevel(ScreenType::MainScreen, nullptr);
        return;
    }
    if (LevelController* level = LevelController::Instance())
        level->Initialize();
    FlowServices::Screens().GoToScreen(ScreenType::GameScreen);
    SendScreenEvent("game_start_level", WithLevelParams({}));
}

}  // namespace game
