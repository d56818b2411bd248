#pragma once
// The wrapper of iOS's App Tracking Transparency (services/att stands in for the system). On iOS the calls
// go to the system; elsewhere the status reads NOT_DETERMINED, the two registration calls do nothing and a
// prompt request logs "Platform '<name>' not supported".

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/StaticEvent.h"

namespace Zemra::Modules::Idfa {

class AppTrackingTransparency {
public:
    enum class AuthorizationStatus : int32_t {
        NOT_DETERMINED = 0,
        RESTRICTED = 1,
        DENIED = 2,
        AUTHORIZED = 3
    };

    static AuthorizationStatus TrackingAuthorizationStatus();
    // The system prompt; its answer is raised as OnAuthorizationRequestDone on a later frame.
    static void RequestTrackingAuthorization();
    static void UpdateConversionValue(int32_t value);
    static void RegisterAppForAdNetworkAttribution();
    static std::string IdentifierForAdvertising();

    static inline engine::StaticEvent<AuthorizationStatus> OnAuthorizationRequestDone;
};

}  // namespace Zemra::Modules::Idfa

template <>
struct engine::EnumInfo<Zemra::Modules::Idfa::AppTrackingTransparency::AuthorizationStatus> {
    static constexpr std::string_view kName = "AuthorizationStatus";
    static constexpr EnumEntry kEntries[] = {
        {"NOT_DETERMINED", 0}, {"RESTRICTED", 1}, {"DENIED", 2}, {"AUTHORIZED", 3}};
};
