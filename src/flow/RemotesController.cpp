/*
 * Starts a routine that waits for remote values, settles the listed configs and calls the callback
 * last, so the callback finds them already fixed. The presence of one settings key stands for the
 * whole server answer.
 */
#include "flow/RemotesController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/RemoteSettings.h"
#include "flow/FlowServices.h"

namespace game {

void RemotesController::Fields(engine::FieldVisitor& f) {
    f.Field("_configs", _configs);
    f.Field("_settings", _settings);
    f.Field("_maxDelay", _maxDelay);
    f.Rule("_maxDelay", engine::FieldRule::AtLeast(0));
}

void RemotesController::Initialize(std::function<void(bool)> onConfigured) {
    StartRoutine(InitializeRoutine(std::move(onConfigured)));
}

bool RemotesController::ServerAnswered() const {
    // With no settings asset assigned this stays false, and the wait ends by the other two
    // conditions.
    return _settings.Peek() && FlowServices::Remote().HasKey(_settings->Key());
}

engine::Routine RemotesController::InitializeRoutine(std::function<void(bool)> onConfigured) {
    const engine::RemoteSettings& remote = FlowServices::Remote();
    double start = engine::Time::RealtimeSinceStartup();
    // Time already spent waiting counts: if the request began at 1.0 s and this runs at 2.5 s, a
    // delay of 3 expires after 4.0 s, not 5.5 s.
    if (remote.IsAwaiting())
        start = std::min(start, remote.AwaitingSince());
    const double maxDelay = _maxDelay;
    co_await engine::WaitUntil([&] {
        return ServerAnswered() || !FlowServices::Remote().IsAwaiting() ||
               engine::Time::RealtimeSinceStartup() - start > maxDelay;
    });
    co_await engine::EndOfFrame();
    // Asked again after the wait, so an answer that arrives by the end of the frame still counts
    // after a timeout.
    const bool fromServer = ServerAnswered();
    for (auto& config : _configs) {
        if (config.Peek())
            config->Initialize(fromServer);
    }
    if (onConfigured)
        onConfigured(fromServer);
}

}  // namespace game
