#pragma once
// Where the player stands between levels, over the loaded level: the level number, the road of the
// location's levels, the upgrade shop, the settings button and the start button, which switches to the
// game screen (the level's scene is already loaded behind it).

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "screens/GUIScreen.h"

namespace game {

class LevelRoad;
class UpgradeButtonsController;

class MainScreen : public GUIScreen {
    TITAN_CLASS(MainScreen)
public:
    // Announced for the flow; the start button does not raise it but switches to the game screen itself.
    static engine::StaticEvent<> OnStartLevel;

    void Fields(engine::FieldVisitor& f) override;

    engine::ui::Button* StartButton() const { return _startButton.Get(); }
    engine::ui::Button* SettingsButton() const { return _settingsButton.Get(); }
    engine::ui::Text* LevelLabel() const { return _level.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartButton_OnClick();

    engine::Handle<engine::ui::Button> _startButton;
    engine::Handle<engine::ui::Button> _settingsButton;
    engine::Handle<engine::ui::Text> _level;
    engine::Handle<LevelRoad> _levelRoad;
    engine::Handle<UpgradeButtonsController> _upgradeButtonsController;
    // Says that the level could not be loaded; while it shows, START tries the load again.
    engine::Handle<engine::SceneObject> _loadFailedNotice;
    engine::ScopedConnection _start;
    engine::ScopedConnection _settings;
};

}  // namespace game
