/*
 * Runs the start-up sequence as a routine: wait for the start gate, let the frame end, initialize
 * the remote values, then StartGame and CreateGame. Advertising and analytics start only after the
 * remotes have answered, and the load event goes out before the application controller takes over.
 * If the scene has no remotes controller, the sequence goes on with default values.
 */
#include "flow/ApplicationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Preferences.h"
#include "flow/ApplicationController.h"
#include "flow/FlowServices.h"
#include "flow/GameController.h"
#include "flow/RemotesController.h"
#include "vocabulary/GameEvents.h"
#include "vocabulary/GameStartGate.h"

namespace game {

void ApplicationManager::OnStart() {
    engine::Time::SetTargetFrameRate(60);
    StartRoutine(StartRoutineBody());
}

engine::Routine ApplicationManager::StartRoutineBody() {
    // The game's consent screen, when it asks, comes before everything the game starts.
    if (GameStartGate::IsHeld()) {
        auto open = [] {
            return !GameStartGate::IsHeld();
        };
        co_await engine::WaitUntil(open);
    }
    co_await engine::EndOfFrame();
    if (RemotesController* remotes = RemotesController::Instance()) {
        // The flag is ignored: the game starts with whatever values the remotes hold, whether or
        // not the fetch succeeded.
        remotes->Initialize([this](bool) { StartGame(); });
    } else {
        engine::log::Warning("ApplicationManager: no remotes controller; starting with default values");
        StartGame();
    }
}

void ApplicationManager::StartGame() {
    FlowServices::Ads().StartInitialization();
    FlowServices::Analytics().Initialize();
    auto& prefs = engine::Prefs();
    // The stored key marks the group as recorded, so later launches neither overwrite it nor raise
    // the event again.
    if (!prefs.HasKey(GROUP_ID_KEY)) {
        std::string groupId;
        // The remote value wins, then the configured default; without a config object the id stays
        // empty. Peek() guards each dereference of the handle.
        if (_groupId.Peek() && _groupId->Value()) {
            groupId = *_groupId->Value();
        } else if (_groupId.Peek()) {
            groupId = _groupId->DefaultValue();
        }
        prefs.SetString(GROUP_ID_KEY, groupId);
        GameEvents::OnGroupRecieved.Raise(groupId);
        // The id comes from the server: escaped and cut, it can neither break the line nor forge another.
        engine::log::Info(">>>>>>>>>" + engine::EscapeForLog(groupId, 64));
    }
    CreateGame();
}

void ApplicationManager::CreateGame() {
    FlowServices::Analytics().SendEvent("game_complete_load", LevelEventParams(), false,
                                        AnalyticsTargets::Default, true);
    if (ApplicationController* app = ApplicationController::Instance()) {
        app->StartApp();
    } else {
        engine::log::Error("ApplicationManager: the game scene has no application controller");
    }
}

}  // namespace game
