/*
 * Keeps track of the active and previous screens and switches by deactivating one object and
 * activating the other. It registers itself with FlowServices while enabled, which is how the flow
 * reaches it. OnStart works out the opening screen from the scene, unless a GoToScreen call came
 * first. A switch also decides whether the coin counter is visible.
 */
#include "screens/GUIManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "screens/PlayerSettingsView.h"

namespace game {

void GUIManager::Fields(engine::FieldVisitor& f) {
    f.Field("_screens", _screens);
    f.Field("_playerSettingsView", _playerSettingsView);
}

void GUIManager::SetPlayerSettingsView(PlayerSettingsView* view) {
    _playerSettingsView.Reset(view);
}

void GUIManager::OnEnable() {
    FlowServices::SetScreens(this);
}

void GUIManager::OnDisable() {
    // Clears the service only if it is still this manager, so one that registered in the meantime
    // stays in place.
    if (&FlowServices::Screens() == this)
        FlowServices::SetScreens(nullptr);
}

void GUIManager::OnStart() {
    // A switch made before OnStart already set both handles; picking again would overwrite them.
    if (_switched)
        return;
    _previousScreen = {};
    // The authored scene shows one screen; the game scene opens on the loading screen, so the start
    // button cannot be pressed before the first level has loaded. Without a shown screen the main screen
    // counts as the current one.
    _activeScreen = {};
    for (const auto& screen : _screens) {
        if (screen && screen->Object() && screen->Object()->ActiveSelf()) {
            _activeScreen = screen;
            break;
        }
    }
    if (!_activeScreen)
        _activeScreen.Reset(FindScreen(ScreenType::MainScreen));
    // The counter starts hidden whichever screen is open, until GoToScreen shows it.
    ShowCoinCounter(false);
}

GUIScreen* GUIManager::FindScreen(game::ScreenType screenType) const {
    for (const auto& screen : _screens) {
        if (screen && screen->ScreenType() == screenType)
            return screen.Get();
    }
    return nullptr;
}

bool GUIManager::ShowsCoinCounter(game::ScreenType screenType) {
    // The rule lists the exceptions, so a newly added screen type shows the counter unless it is
    // named here.
    return screenType != ScreenType::LoadingScreen && screenType != ScreenType::PlayerSettingsScreen;
}

void GUIManager::GoToScreen(game::ScreenType screenType) {
    GUIScreen* next = FindScreen(screenType);
    if (!next) {
        engine::log::Error("Screens: there is no " + std::string(engine::EnumName(screenType)) +
                           " to go to; staying on the current screen");
        return;
    }
    // Set only once a screen was found, so a failed switch still leaves OnStart to pick the
    // opening one.
    _switched = true;
    engine::log::Info("Screens: go to " + std::string(engine::EnumName(screenType)));
    _previousScreen = _activeScreen;
    _activeScreen.Reset(next);
    // The old screen is hidden before the new one is shown. For a switch to the same screen this
    // order matters: the reverse would leave it hidden.
    if (GUIScreen* previous = _previousScreen.Get(); previous && previous->Object())
        previous->Object()->SetActive(false);
    next->Object()->SetActive(true);
    ShowCoinCounter(ShowsCoinCounter(screenType));
}

game::ScreenType GUIManager::CurrentScreen() const {
    if (const GUIScreen* active = _activeScreen.Get())
        return active->ScreenType();
    // With no active screen, or one that is gone, callers are told the loading screen is up.
    return ScreenType::LoadingScreen;
}

void GUIManager::ShowCoinCounter(bool show) {
    if (PlayerSettingsView* view = _playerSettingsView.Get(); view && view->Object())
        view->Object()->SetActive(show);
}

}  // namespace game
