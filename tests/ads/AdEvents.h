/*
 * Stands in for the analytics service in the ad tests. Both CustomEvent overloads end in one
 * append to `events`, so the list keeps the order of the calls. A test hands the object to the ad
 * manager, drives it, then compares Described() of the list with literal texts, or reads the
 * records themselves for the type.
 */
#pragma once
// An analytics hub that keeps every event, and events as short texts for comparisons: "name key=value ...",
// or "name (none)" for an event without a parameter list.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/hub/IAnalytics.h"

namespace ads_testing {

class RecordingAnalytics final : public Zemra::Core::Analytics::IAnalytics {
public:
    struct Sent {
        std::string name;
        std::optional<Zemra::Core::Analytics::AnalyticsParameters> parameters;
        Zemra::Core::Analytics::AnalyticsType type;
        bool trackDefaultParams;
    };

    Zemra::Core::Analytics::ParametersFillerList& ParametersFiller() override { return fillers; }
    void CustomEvent(const std::string& eventName,
                     const Zemra::Core::Analytics::AnalyticsParameters* parameters,
                     Zemra::Core::Analytics::AnalyticsType type, bool trackDefaultParams) override {
        // The parameters are copied, so a record doesn't depend on the caller's list living on. A
        // null pointer becomes nullopt, which Describe writes as "(none)"; an empty list stays a
        // value and gives the bare name.
        events.push_back(Sent{eventName, parameters ? std::optional(*parameters) : std::nullopt, type,
                              trackDefaultParams});
    }
    void CustomEvent(Zemra::Core::Analytics::AnalyticsEvent event, Zemra::Core::Analytics::AnalyticsType type,
                     bool trackDefaultParams) override {
        // An event object has a parameter list to point at, so this path never yields "(none)".
        CustomEvent(event.Name(), &event.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(Zemra::Core::Analytics::AnalyticsStatus) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& sent : events)
            names.push_back(sent.name);
        return names;
    }

    std::vector<Sent> events;
    Zemra::Core::Analytics::ParametersFillerList fillers;
};

inline std::string Describe(const RecordingAnalytics::Sent& sent) {
    std::ostringstream out;
    out << sent.name;
    if (!sent.parameters) {
        out << " (none)";
        return out.str();
    }
    for (const auto& [key, value] : *sent.parameters)
        out << ' ' << key << '=' << services::ToText(value);
    return out.str();
}

inline std::vector<std::string> Described(const RecordingAnalytics& analytics) {
    std::vector<std::string> out;
    for (const auto& sent : analytics.events)
        out.push_back(Describe(sent));
    return out;
}

}  // namespace ads_testing
