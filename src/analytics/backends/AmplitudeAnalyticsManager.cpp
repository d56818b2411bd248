/*
 * Sets the Amplitude SDK up according to the consent and forwards events to it.
 * ApplyTrackingOptions serves both the start and later consent changes, so the two cannot drift
 * apart.
 */
#include "analytics/backends/AmplitudeAnalyticsManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Settings.h"
#include "services/amplitude/AmplitudeSdk.h"
#include "services/common/StandIn.h"

namespace Zemra::Core::Analytics {

using services::amplitude::AmplitudeSdk;

// The settings only give the starting values; Fields names the same members, so a template can
// still replace them.
AmplitudeAnalyticsManager::AmplitudeAnalyticsManager()
    : ProdUrl(services::StandInSettings().GetString("analytics.amplitude.prod_url")),
      DevUrl(services::StandInSettings().GetString("analytics.amplitude.dev_url")) {}

void AmplitudeAnalyticsManager::Fields(engine::FieldVisitor& f) {
    AnalyticsManager::Fields(f);
    f.Field("AmplitudeKey", AmplitudeKey);
    f.Field("ProdUrl", ProdUrl);
    f.Field("DevUrl", DevUrl);
}

std::vector<std::pair<std::string, bool>> AmplitudeAnalyticsManager::TrackingOptions(bool enabled) {
    // The options say what to disable, so the consent is inverted: TrackingOptions(false) sets six
    // of the seven to true and leaves disableIDFV false.
    const bool off = !enabled;
    return {{"disableCity", off},    {"disableIPAddress", off}, {"disableIDFV", false}, {"disableIDFA", off},
            {"disableCountry", off}, {"disableCarrier", off},   {"disableADID", off}};
}

void AmplitudeAnalyticsManager::ApplyTrackingOptions(bool enabled) {
    AmplitudeSdk& sdk = AmplitudeSdk::Instance();
    sdk.SetTrackingOptions(TrackingOptions(enabled));
    // Session events are switched on either way; enabled shapes only the options above.
    sdk.TrackSessionEvents(true);
}

void AmplitudeAnalyticsManager::OnCreate() {
    AnalyticsManager::OnCreate();
    AmplitudeSdk& sdk = AmplitudeSdk::Instance();
    sdk.SetLogging(true);
    // Applied before Init, so the SDK starts with the options that fit the consent.
    ApplyTrackingOptions(IsEnabled(m_sendStatus));
    sdk.Init(AmplitudeKey.GetKey(), Url());
}

void AmplitudeAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    ApplyTrackingOptions(IsEnabled(status));
}

void AmplitudeAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AmplitudeSdk::Instance().LogEvent(name, parameters);
}

}  // namespace Zemra::Core::Analytics
