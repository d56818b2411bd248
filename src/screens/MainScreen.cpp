#include "screens/MainScreen.h"

#include <string>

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
}

void MainScreen::OnEnable() {
    if (engine::ui::Button* start = _startButton.Get())
        _start = start->OnClick.Subscribe([this] { StartButton_OnClick(); });
    if (engine::ui::Button* settings = _settingsButton.Get())
        _settings = settings->OnClick.Subscribe(
            [] { FlowServices::Screens().GoToScreen(ScreenType::PlayerSettingsScreen); });
    const LevelController* level = LevelController::Instance();
    if (engine::ui::Text* label = _level.Get(); label && level)
        label->SetText(FormatText("LEVEL {0}", std::to_string(level->CurrentLevel())));
    if (LevelRoad* road = _levelRoad.Get(); road && level)
        road->SetLevelRoad(level->CurrentLocationLevel(), level->CurrentLocationId());
}

void MainScreen::OnDisable() {
    _start.Disconnect();
    _settings.Disconnect();
}

void MainScreen::StartButton_OnClick() {
    if (LevelController* level = LevelController::Instance())
        level->Initialize();
    FlowServices::Screens().GoToScreen(ScreenType::GameScreen);
    SendScreenEvent("game_start_level", WithLevelParams({}));
}

}  // namespace game
