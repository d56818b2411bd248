#include "services/att/TrackingAuthorizationSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace services::att {

namespace {

std::optional<SystemStatus> g_answered;

void Journal(nlohmann::ordered_json entry) {
    engine::Data().AppendLine(TrackingAuthorizationSystem::JOURNAL,
                              entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

SystemStatus StatusSetting(const char* key, SystemStatus fallback) {
    const std::string text = engine::GlobalSettings().GetString(key);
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
    return "not_determined";
}

SystemStatus TrackingAuthorizationSystem::Status() {
    return g_answered ? *g_answered : StatusSetting("att.status", SystemStatus::NotDetermined);
}

void TrackingAuthorizationSystem::RequestAuthorization(std::function<void(SystemStatus)> done) {
    Journal({{"call", "RequestTrackingAuthorization"}});
    if (engine::GlobalSettings().GetString("att.answer") == "none") {
        engine::log::Info("App Tracking Transparency: the prompt stays unanswered");
        return;
    }
    const SystemStatus answer = StatusSetting("att.answer", SystemStatus::Denied);
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform) {
        engine::log::Error("App Tracking Transparency: no platform to answer through");
        return;
    }
    platform->Channel().Post([answer, done = std::move(done)] {
        g_answered = answer;
        Journal({{"call", "AuthorizationAnswer"}, {"status", std::string(ToString(answer))}});
        if (done)
            done(answer);
    });
}

void TrackingAuthorizationSystem::UpdateConversionValue(int32_t value) {
    Journal({{"call", "UpdateConversionValue"}, {"value", value}});
}

void TrackingAuthorizationSystem::RegisterAppForAdNetworkAttribution() {
    Journal({{"call", "RegisterAppForAdNetworkAttribution"}});
}

std::string TrackingAuthorizationSystem::IdentifierForAdvertising() {
    if (Status() != SystemStatus::Authorized)
        return ZERO_IDENTIFIER;
    const std::string idfa = engine::GlobalSettings().GetString("att.idfa");
    return idfa.empty() ? ZERO_IDENTIFIER : idfa;
}

void TrackingAuthorizationSystem::Reset() {
    g_answered.reset();
}

}  // namespace services::att
