#pragma once
// Analytics events as short texts for comparisons: "name key=value ...", or "name (none)" for an event
// without a parameter list.

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "ads/core/AdAnalytics.h"

namespace ads_testing {

inline std::string Describe(const Zemra::Core::Ads::RecordingAdAnalytics::Sent& sent) {
    std::ostringstream out;
    out << sent.name;
    if (!sent.parameters) {
        out << " (none)";
        return out.str();
    }
    for (const auto& p : *sent.parameters) {
        out << ' ' << p.key << '=';
        std::visit([&out](const auto& v) { out << v; }, p.value);
    }
    return out.str();
}

inline std::vector<std::string> Described(const Zemra::Core::Ads::RecordingAdAnalytics& analytics) {
    std::vector<std::string> out;
    for (const auto& sent : analytics.events)
        out.push_back(Describe(sent));
    return out;
}

}  // namespace ads_testing
