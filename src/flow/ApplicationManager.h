#pragma once
// The entry of the game scene: fixes the frame rate, waits for the remote values, starts advertising and
// analytics, records the player's analytics group once, reports the load and hands over to the
// application controller.

#include <string>

#include "engine/core/Handle.h"
#include "flow/RemoteConfig.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class ApplicationManager : public SceneSingleton<ApplicationManager> {
    TITAN_CLASS(ApplicationManager)
public:
    static constexpr const char* GROUP_ID_KEY = "GroupId_Key";

    void Fields(engine::FieldVisitor& f) override { f.Field("_groupId", _groupId); }
    void SetGroupId(engine::Handle<RemoteConfigString> groupId) { _groupId = groupId; }
    void StartGame();
    void CreateGame();

protected:
    void OnStart() override;

private:
    engine::Routine StartRoutineBody();

    engine::Handle<RemoteConfigString> _groupId;
};

}  // namespace game
