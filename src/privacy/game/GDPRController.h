#pragma once
// The game's own consent step, in the game scene: before the level flow starts it asks the ad service's
// vendor-configuration endpoint ("vendor_config.url", total timeout "vendor_config.timeout", default 10 s)
// whether the player is in the European Economic Area, and shows the consent screen when they are, when
// the answer cannot be had, or when there is no network. The level flow starts (the game-start gate opens)
// once the player accepted, now or on an earlier run ("IsGDPRAccepted" of Saves), or when the endpoint
// says the player is outside the area.
//
// "debug.privacy_screen_skip" (default true headless, false in the window) starts the game at once
// without asking or storing anything: headless runs have no player to ask.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/platform/Http.h"
#include "privacy/game/GDPRScreen.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class GDPRController : public SceneSingleton<GDPRController> {
    TITAN_CLASS(GDPRController)
public:
    static constexpr const char* EU_QUERY_URL_SETTING = "vendor_config.url";
    static constexpr const char* EU_QUERY_TIMEOUT_SETTING = "vendor_config.timeout";

    void Fields(engine::FieldVisitor& f) override {
        f.Field("_maxDelay", _maxDelay);
        f.Field("_GDPRScreen", _GDPRScreen);
    }

    GDPRScreen* Screen() const { return _GDPRScreen.Get(); }
    // The game has been let go (accepted, not needed, or skipped).
    bool GameStarted() const { return _gameStarted; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CountryCheck();
    void OnCountryChecked(bool inEeaOrUnknown);
    void ShowScreen();
    void OnAccepted();
    void StartGame();

    float _maxDelay = 0;
    engine::Handle<GDPRScreen> _GDPRScreen;
    engine::RoutineHandle _countryCheck;
    engine::HttpRequestPtr _request;
    engine::ScopedConnection _accepted;
    bool _holdsGate = false;
    bool _gameStarted = false;
};

}  // namespace game
