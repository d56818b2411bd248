/*
 * Gates the tracking calls on the running platform: on iOS they go to TrackingAuthorizationSystem,
 * elsewhere they end here with a fixed value, a warning or nothing. The platform is looked up anew
 * on each call, not cached. Only the prompt answers later, through the static
 * OnAuthorizationRequestDone event.
 */
#include "privacy/tracking/AppTrackingTransparency.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/att/TrackingAuthorizationSystem.h"

namespace Zemra::Modules::Idfa {

namespace {

using services::att::TrackingAuthorizationSystem;

// Without a current platform the answer is Linux, so the callers take their non-iOS path.
engine::PlatformId CurrentPlatform() {
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform ? platform->Id() : engine::PlatformId::Linux;
}

bool OnIos() {
    return CurrentPlatform() == engine::PlatformId::Ios;
}

// "Linux", "Android": the platform as its own name is spelled.
std::string PlatformName() {
    switch (CurrentPlatform()) {
        case engine::PlatformId::Linux:
            return "Linux";
        case engine::PlatformId::Android:
            return "Android";
        case engine::PlatformId::Ios:
            return "iOS";
    }
    return "Linux";
}

}  // namespace

AppTrackingTransparency::AuthorizationStatus AppTrackingTransparency::TrackingAuthorizationStatus() {
    if (!OnIos())
        return AuthorizationStatus::NOT_DETERMINED;
    // The cast keeps the number, so the system's statuses must be numbered as AuthorizationStatus
    // is: 3 reads as AUTHORIZED.
    return static_cast<AuthorizationStatus>(TrackingAuthorizationSystem::Status());
}

void AppTrackingTransparency::RequestTrackingAuthorization() {
    if (!OnIos()) {
        engine::log::Warning("Platform '" + PlatformName() + "' not supported");
        return;
    }
    // The callback captures nothing and raises a static event, so the answer needs no object of
    // this class to be alive.
    TrackingAuthorizationSystem::RequestAuthorization([](services::att::SystemStatus status) {
        OnAuthorizationRequestDone.Raise(static_cast<AuthorizationStatus>(status));
    });
}

void AppTrackingTransparency::UpdateConversionValue(int32_t value) {
    if (OnIos())
        TrackingAuthorizationSystem::UpdateConversionValue(value);
}

void AppTrackingTransparency::RegisterAppForAdNetworkAttribution() {
    if (OnIos())
        TrackingAuthorizationSystem::RegisterAppForAdNetworkAttribution();
}

std::string AppTrackingTransparency::IdentifierForAdvertising() {
    return OnIos() ? TrackingAuthorizationSystem::IdentifierForAdvertising()
                   : TrackingAuthorizationSystem::ZERO_IDENTIFIER;
}

}  // namespace Zemra::Modules::Idfa
