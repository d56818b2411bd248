/*
 * Formats ad events as a line of text for the log, and lists the names of the recorded ones in the
 * order they were sent.
 */
#include "ads/core/AdAnalytics.h"

#include <sstream>

#include "engine/core/Log.h"

namespace Zemra::Core::Ads {

std::string AdEventText(const std::string& eventName, const std::optional<AdEventParameters>& parameters) {
    std::ostringstream out;
    out << eventName << " (";
    bool first = true;
    // An absent list is read as an empty one, so both print as "name ()".
    for (const AdEventParameter& p : parameters.value_or(AdEventParameters{})) {
        if (!first)
            out << ", ";
        first = false;
        out << '"' << p.key << "\": \"";
        // One generic lambda serves both alternatives of the variant; a float 0.5 under key
        // "value" prints as "value": "0.5", quoted like a text.
        std::visit([&out](const auto& v) { out << v; }, p.value);
        out << '"';
    }
    out << ')';
    return out.str();
}

void LoggingAdAnalytics::CustomEvent(const std::string& eventName,
                                     const std::optional<AdEventParameters>& parameters, AdAnalyticsType,
                                     bool) {
    engine::log::Info("Ads analytics: " + AdEventText(eventName, parameters));
}

std::vector<std::string> RecordingAdAnalytics::Names() const {
    std::vector<std::string> names;
    for (const Sent& sent : events)
        names.push_back(sent.name);
    return names;
}

}  // namespace Zemra::Core::Ads
