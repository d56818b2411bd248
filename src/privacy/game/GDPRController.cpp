/*
 * Holds the level flow back until consent is settled, then lets it go through StartGame, the one
 * place that marks the game as started. OnEnable takes the gate, then starts at once, shows the
 * screen, or runs CountryCheck, whose result goes to OnCountryChecked. A press of accept comes
 * back through the screen's static event to OnAccepted. _holdsGate pairs the hold with a single
 * release, whether the game starts or the controller is destroyed first.
 */
#include "privacy/game/GDPRController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "flow/Saves.h"
#include "privacy/common/ServiceAddress.h"
#include "privacy/consent/VendorConfigReply.h"
#include "vocabulary/GameStartGate.h"

namespace game {

namespace {
constexpr double kDefaultTimeoutSeconds = 10;
}  // namespace

void GDPRController::OnCreate() {
    SceneSingleton::OnCreate();
    if (!_GDPRScreen.Peek()) {
        // No screen named in the data: the controller's child of that name, made when missing.
        engine::SceneObject* child = Object()->FindChild("GDPRScreen");
        if (!child) {
            child = Object()->GetEngine().CreateObject("GDPRScreen", Object());
            child->SetLayer(Object()->Layer());
            // Made inactive before the component is added, so that the screen's OnEnable, which
            // builds and animates the card, waits for ShowScreen.
            child->SetActive(false);
        }
        GDPRScreen* screen = child->GetComponent<GDPRScreen>();
        _GDPRScreen = screen ? screen : child->AddComponent<GDPRScreen>();
    }
}

void GDPRController::OnEnable() {
    _accepted = GDPRScreen::OnAccepted.Subscribe([this] { OnAccepted(); });
    if (_gameStarted)
        return;
    // A controller disabled and enabled again before the game started still holds the gate; a
    // second Hold would have no matching Release.
    if (!_holdsGate) {
        GameStartGate::Hold();
        _holdsGate = true;
    }
    Saves::Cells& cells = Saves::Prefs();
    if (cells.IsGDPRAccepted.Value() != 0) {
        StartGame();
        return;
    }
    engine::Engine& engine = Object()->GetEngine();
    if (engine::GlobalSettings().GetBool("debug.privacy_screen_skip", engine.Headless())) {
        engine::log::Info("GDPRController: consent is not asked (debug.privacy_screen_skip)");
        StartGame();
        return;
    }
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (platform && platform->GetReachability().HasInternet()) {
        _countryCheck = StartRoutine(CountryCheck());
        return;
    }
    engine::log::Info("GDPRController: no network; the consent screen is shown");
    ShowScreen();
}

void GDPRController::OnDisable() {
    _accepted.Disconnect();
    if (_request)
        _request->Cancel();
    _request.reset();
}

void GDPRController::OnDestroy() {
    // Reached with the gate still held only when the game never started; without this release the
    // gate would stay held for a controller that is gone.
    if (_holdsGate)
        GameStartGate::Release();
    _holdsGate = false;
}

engine::Routine GDPRController::CountryCheck() {
    const engine::Settings& settings = engine::GlobalSettings();
    const Zemra::Privacy::ServiceAddress address =
        Zemra::Privacy::CheckServiceUrl(settings.GetString(EU_QUERY_URL_SETTING));
    // Starts as true so that an unusable address, an absent platform or a failed request all end
    // in showing the screen; only a reply that was read can change it.
    bool inEeaOrUnknown = true;
    if (!address.Usable()) {
        engine::log::Info("GDPRController: the country check cannot ask: " + address.refusal);
    } else if (engine::Platform* platform = engine::Platform::TryCurrent()) {
        const double timeout = settings.GetDouble(EU_QUERY_TIMEOUT_SETTING, kDefaultTimeoutSeconds);
        _request = platform->GetHttp().Get(address.url, Zemra::Privacy::ServiceRequestOptions(timeout));
        // The local copy keeps the request readable after the wait, since both OnDisable and the
        // lines below clear _request.
        engine::HttpRequestPtr request = _request;
        co_await engine::WaitForHttp(request);
        _request.reset();
        if (request->Ok()) {
            inEeaOrUnknown = IsRequestInEeaOrUnknown(request->Body());
            engine::log::Debug("GDPRController: vendor configuration: " +
                               engine::EscapeForLog(request->Body()));
        } else {
            std::string why(engine::ToString(request->Outcome()));
            if (request->Outcome() == engine::HttpOutcome::ProtocolError)
                why += " (HTTP " + std::to_string(request->Status()) + ")";
            engine::log::Info("GDPRController: the country check failed: " + why);
        }
    }
    OnCountryChecked(inEeaOrUnknown);
    co_await engine::NextFrame();
}

void GDPRController::OnCountryChecked(bool inEeaOrUnknown) {
    if (inEeaOrUnknown) {
        engine::log::Info(
            "GDPRController: in the European Economic Area or unknown; the consent screen is shown");
        ShowScreen();
        return;
    }
    engine::log::Info("GDPRController: outside the European Economic Area; consent is not asked");
    // Stored as if the player had accepted, so later runs start from OnEnable without another
    // country check.
    Saves::Prefs().IsGDPRAccepted.SetValue(1);
    StartGame();
}

void GDPRController::ShowScreen() {
    Saves::Prefs().IsGDPRShown.SetValue(1);
    if (GDPRScreen* screen = _GDPRScreen.Get())
        screen->Object()->SetActive(true);
}

void GDPRController::OnAccepted() {
    // The event is static and can be raised again, for instance by a second press; once the game
    // has started, a repeat changes nothing.
    if (_gameStarted)
        return;
    if (GDPRScreen* screen = _GDPRScreen.Get())
        screen->Object()->SetActive(false);
    Saves::Prefs().IsGDPRAccepted.SetValue(1);
    StartGame();
}

void GDPRController::StartGame() {
    _gameStarted = true;
    if (_holdsGate)
        GameStartGate::Release();
    // Cleared so that OnDestroy does not release the gate a second time.
    _holdsGate = false;
    engine::log::Info("GDPRController: the game starts");
}

}  // namespace game
