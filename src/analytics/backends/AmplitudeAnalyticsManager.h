#pragma once
// The Amplitude back end: events logged through the Amplitude SDK, always ready. When it is made it
// switches the SDK's own logging on, applies the tracking options for the current consent and starts the
// SDK with ProdUrl as the server address and the platform's key from AmplitudeKey.
//
// The two collection endpoints are configuration: "analytics.amplitude.prod_url" and
// "analytics.amplitude.dev_url" in the settings, unless the template sets them. Empty (the default)
// keeps events on this device; http://127.0.0.1:<port>/events sends them to the local collector.

#include <string>
#include <utility>
#include <vector>

#include "analytics/hub/AnalyticsManager.h"
#include "analytics/hub/CrossPlatformKey.h"

namespace Zemra::Core::Analytics {

class AmplitudeAnalyticsManager : public AnalyticsManager {
    TITAN_CLASS(AmplitudeAnalyticsManager)
public:
    AmplitudeAnalyticsManager();

    void Fields(engine::FieldVisitor& f) override;
    AnalyticsType Type() const override { return AnalyticsType::Amplitude; }
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    const std::string& Url() const { return ProdUrl; }
    // The options for a consent flag e, in this order: "disableCity", "disableIPAddress", "disableIDFV"
    // (always false), "disableIDFA", "disableCountry", "disableCarrier", "disableADID" (each `not e`).
    static std::vector<std::pair<std::string, bool>> TrackingOptions(bool enabled);

    Ads::CrossPlatformKey AmplitudeKey{"amplitude_api_key", "amplitude_api_key"};
    std::string ProdUrl;
    std::string DevUrl;

protected:
    void OnCreate() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    void ApplyTrackingOptions(bool enabled);
};

}  // namespace Zemra::Core::Analytics
