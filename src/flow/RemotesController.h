#pragma once
// Waits a bounded time for the remote-settings server at game start, then fixes every remote value it
// manages, from the server or from its default, and reports whether the server answered. The bound counts
// from when the values were first asked for (at program start, so the wait runs under the publisher's
// splash), and the wait ends at once when no source of values is waiting to answer (none configured, or
// it has failed).

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "flow/RemoteConfig.h"
#include "vocabulary/SceneSingleton.h"

namespace game {

class RemotesController : public SceneSingleton<RemotesController> {
    TITAN_CLASS(RemotesController)
public:
    void Fields(engine::FieldVisitor& f) override;
    void Initialize(std::function<void(bool fromServer)> onConfigured);

    std::vector<engine::Handle<RemoteConfig>>& Configs() { return _configs; }
    void SetSettings(engine::Handle<RemoteConfig> settings) { _settings = std::move(settings); }
    void SetMaxDelay(float seconds) { _maxDelay = seconds; }

private:
    engine::Routine InitializeRoutine(std::function<void(bool)> onConfigured);
    bool ServerAnswered() const;

    std::vector<engine::Handle<RemoteConfig>> _configs;
    engine::Handle<RemoteConfig> _settings;
    float _maxDelay = 3;
};

}  // namespace game
