/*
 * Plays the system side of the tracking prompt from settings. RequestAuthorization reads the
 * scripted answer and posts it for a later frame; when it arrives it is stored in g_answered, and
 * from then on Status reports it in place of the "att.status" setting. IdentifierForAdvertising
 * follows Status, so it changes with the answer. The state is shared by the whole process, and
 * Reset clears it.
 */
#include "services/att/TrackingAuthorizationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::att {

namespace {

// Empty until a prompt has been answered; once set, it outranks "att.status".
std::optional<SystemStatus> g_answered;

// Built on first use, so no journal object exists before a call needs one.
ServiceJournal& Journal() {
    static ServiceJournal journal("att");
    return journal;
}

// An empty setting gives the fallback silently; text that is not a status gives it with a warning.
SystemStatus StatusSetting(const char* key, SystemStatus fallback) {
    const std::string text = StandInSettings().GetString(key);
    if (text.empty())
        return fallback;
    if (auto status = ParseSystemStatus(text))
        return *status;
    engine::log::Warning(std::string("App Tracking Transparency: ") + key + " '" +
                         engine::EscapeForLog(text, 20) + "' is not a status; " +
                         std::string(ToString(fallback)) + " is used");
    return fallback;
}

}  // namespace

std::optional<SystemStatus> ParseSystemStatus(std::string_view text) {
    if (text == "not_determined")
        return SystemStatus::NotDetermined;
    if (text == "restricted")
        return SystemStatus::Restricted;
    if (text == "denied")
        return SystemStatus::Denied;
    if (text == "authorized")
        return SystemStatus::Authorized;
    return std::nullopt;
}

std::string_view ToString(SystemStatus status) {
    switch (status) {
        case SystemStatus::NotDetermined:
            return "not_determined";
        case SystemStatus::Restricted:
            return "restricted";
        case SystemStatus::Denied:
            return "denied";
        case SystemStatus::Authorized:
            return "authorized";
    }
    // Reached only by a number outside the enumerators, such as one cast from an integer.
    return "not_determined";
}

SystemStatus TrackingAuthorizationSystem::Status() {
    return g_answered ? *g_answered : StatusSetting("att.status", SystemStatus::NotDetermined);
}

void TrackingAuthorizationSystem::RequestAuthorization(std::function<void(SystemStatus)> done) {
    Journal().Record("RequestTrackingAuthorization");
    // "none" is not a SystemStatus, so it has to be caught before StatusSetting, which would warn
    // and answer Denied. On this path `done` is not called.
    if (StandInSettings().GetString("att.answer") == "none") {
        engine::log::Info("App Tracking Transparency: the prompt stays unanswered");
        return;
    }
    // Read at the time of the request and captured by value, so changing the setting before the
    // answer arrives has no effect on it.
    const SystemStatus answer = StatusSetting("att.answer", SystemStatus::Denied);
    PostAfterFrames(
        1,
        [answer, done = std::move(done)] {
            // Stored before the callback runs, so a callback that asks Status() already sees the
            // new answer.
            g_answered = answer;
            Journal().Record("AuthorizationAnswer", {{"status", std::string(ToString(answer))}});
            if (done)
                done(answer);
        },
        "the tracking prompt's answer");
}

void TrackingAuthorizationSystem::UpdateConversionValue(int32_t value) {
    Journal().Record("UpdateConversionValue", {{"value", value}});
}

void TrackingAuthorizationSystem::RegisterAppForAdNetworkAttribution() {
    Journal().Record("RegisterAppForAdNetworkAttribution");
}

std::string TrackingAuthorizationSystem::IdentifierForAdvertising() {
    if (Status() != SystemStatus::Authorized)
        return ZERO_IDENTIFIER;
    const std::string idfa = StandInSettings().GetString("att.idfa");
    // An authorised status without an "att.idfa" setting still gives the zero identifier.
    return idfa.empty() ? ZERO_IDENTIFIER : idfa;
}

// Status() goes back to the setting after this. An answer already posted is not withdrawn and sets
// g_answered when it arrives.
void TrackingAuthorizationSystem::Reset() {
    g_answered.reset();
}

}  // namespace services::att
