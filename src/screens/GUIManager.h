#pragma once
// The screen switcher: shows one screen at a time by its type, hiding the one it leaves, and shows the
// coin counter over the screens that carry it. It is the level flow's screen service while it is
// enabled. It decides nothing itself: the flow, the Titan and the screens' buttons call GoToScreen.

#include <vector>

#include "engine/core/Handle.h"
#include "flow/FlowServices.h"
#include "screens/GUIScreen.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class PlayerSettingsView;

class GUIManager : public SceneSingleton<GUIManager>, public IScreenSwitcher {
    TITAN_CLASS(GUIManager)
public:
    void Fields(engine::FieldVisitor& f) override;

    // Hides the current screen and shows the first screen of `screenType` (the same screen is hidden and
    // shown again). A type with no screen is logged as an error and changes nothing.
    void GoToScreen(game::ScreenType screenType) override;
    game::ScreenType CurrentScreen() const override;
    GUIScreen* GetActiveScreen() const { return _activeScreen.Get(); }
    GUIScreen* GetPreviousScreen() const { return _previousScreen.Get(); }
    GUIScreen* FindScreen(game::ScreenType screenType) const;

    // The screens that show the coin counter.
    static bool ShowsCoinCounter(game::ScreenType screenType);

    std::vector<engine::Handle<GUIScreen>>& Screens() { return _screens; }
    void SetPlayerSettingsView(PlayerSettingsView* view);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void ShowCoinCounter(bool show);

    std::vector<engine::Handle<GUIScreen>> _screens;
    engine::Handle<PlayerSettingsView> _playerSettingsView;
    engine::Handle<GUIScreen> _previousScreen;
    engine::Handle<GUIScreen> _activeScreen;
    bool _switched = false;
};

}  // namespace game
