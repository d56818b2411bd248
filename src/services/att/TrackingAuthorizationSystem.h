#pragma once
// Stand-in of iOS's App Tracking Transparency: the status the system reports and the prompt. The prompt's
// answer is scripted by the "att.answer" setting (not_determined, restricted, denied, authorized; default
// denied; "none" never answers) and arrives through the main-thread channel on a later frame, as the
// system's callback would. "att.status" is the status before any answer (default not_determined).
// Every call is recorded in <data>/journal/att.jsonl.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services::att {

// The system's statuses, numbered as the system numbers them.
enum class SystemStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

std::optional<SystemStatus> ParseSystemStatus(std::string_view text);
std::string_view ToString(SystemStatus status);

class TrackingAuthorizationSystem {
public:
    static constexpr const char* JOURNAL = "journal/att.jsonl";
    // What the identifier reads while tracking is not authorised.
    static constexpr const char* ZERO_IDENTIFIER = "00000000-0000-0000-0000-000000000000";

    static SystemStatus Status();
    static void RequestAuthorization(std::function<void(SystemStatus)> done);
    static void UpdateConversionValue(int32_t value);
    static void RegisterAppForAdNetworkAttribution();
    // "att.idfa" once authorised, the zero identifier before.
    static std::string IdentifierForAdvertising();
    // Forgets the answer given (tests).
    static void Reset();
};

}  // namespace services::att
