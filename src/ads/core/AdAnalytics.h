#pragma once
// How ad events reach analytics: one narrow seam, so the ad code does not depend on the analytics hub's
// own types. Its vocabulary mirrors the hub's: routing bits (AdAnalyticsType = the hub's AnalyticsType),
// the consent state (AnalyticsStatus) and events whose parameters keep their insertion order; an absent
// parameter list is not the same as an empty one ("ad_banner_show" has none at all).
//
// LoggingAdAnalytics is the stand-by the core installer binds until the hub serves this seam;
// RecordingAdAnalytics keeps every event for tests.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Zemra::Core::Ads {

enum class AdAnalyticsType : int32_t {
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = 12,
    Default = 19,
    All = 31
};

// The user's consent for sharing data.
enum class AnalyticsStatus : int32_t { Enabled = 0, Disabled = 1, Awaiting = 2 };
// Only Disabled counts as not enabled.
inline bool IsEnabled(AnalyticsStatus status) {
    return status != AnalyticsStatus::Disabled;
}

using AdEventValue = std::variant<std::string, float>;
struct AdEventParameter {
    std::string key;
    AdEventValue value;
    bool operator==(const AdEventParameter&) const = default;
};
using AdEventParameters = std::vector<AdEventParameter>;

class IAdAnalytics {
public:
    virtual ~IAdAnalytics() = default;
    virtual void CustomEvent(const std::string& eventName, const std::optional<AdEventParameters>& parameters,
                             AdAnalyticsType type, bool trackDefaultParams) = 0;
};

// "name (\"key\": \"value\", ...)", the hub's text form of an event.
std::string AdEventText(const std::string& eventName, const std::optional<AdEventParameters>& parameters);

class LoggingAdAnalytics final : public IAdAnalytics {
public:
    void CustomEvent(const std::string& eventName, const std::optional<AdEventParameters>& parameters,
                     AdAnalyticsType type, bool trackDefaultParams) override;
};

class RecordingAdAnalytics final : public IAdAnalytics {
public:
    struct Sent {
        std::string name;
        std::optional<AdEventParameters> parameters;
        AdAnalyticsType type;
        bool trackDefaultParams;
    };
    void CustomEvent(const std::string& eventName, const std::optional<AdEventParameters>& parameters,
                     AdAnalyticsType type, bool trackDefaultParams) override {
        events.push_back(Sent{eventName, parameters, type, trackDefaultParams});
    }
    // The names sent, in order.
    std::vector<std::string> Names() const;
    std::vector<Sent> events;
};

}  // namespace Zemra::Core::Ads
