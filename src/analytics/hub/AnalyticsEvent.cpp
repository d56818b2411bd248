/*
 * Builds an event's parameters and turns events, services and consent states into text for the
 * log. AddParameter keeps names unique, and ToString walks the parameters in order, shortening
 * identifying values on the way.
 */
#include "analytics/hub/AnalyticsEvent.h"

#include "engine/core/Log.h"
#include "services/common/ServiceJournal.h"

namespace Zemra::Core::Analytics {

std::string_view LowerName(AnalyticsType single) {
    switch (single) {
        case AnalyticsType::Facebook:
            return "facebook";
        case AnalyticsType::AppMetrica:
            return "appmetrica";
        case AnalyticsType::Firebase:
            return "firebase";
        case AnalyticsType::Appsflyer:
            return "appsflyer";
        case AnalyticsType::Amplitude:
            return "amplitude";
        // Expects exactly one service; a combination of flags or Default gives an empty name.
        default:
            return {};
    }
}

std::string_view ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Enabled:
            return "Enabled";
        case AnalyticsStatus::Disabled:
            return "Disabled";
        case AnalyticsStatus::Awaiting:
            return "Awaiting";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "Unknown";
}

AnalyticsEvent& AnalyticsEvent::AddParameter(std::string name, AnalyticsValue value) {
    if (!m_parameters.Add(name, std::move(value)))
        engine::log::Error("AnalyticsEvent '" + m_name + "': the parameter '" + name +
                           "' is already set; the first value stays");
    return *this;
}

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    for (const auto& [key, value] : m_parameters) {
        const std::string shown = services::IsIdentifyingName(key)
                                      ? services::RedactId(services::ToText(value))
                                      : services::ToText(value);
        text += "\"" + key + "\": \"" + shown + "\", ";
    }
    // Cuts the last ", ": `ad ("count": "3", ` becomes `ad ("count": "3"`. Without the check, an
    // event with no parameters would lose its " (" instead.
    if (!m_parameters.Empty())
        text.resize(text.size() - 2);
    return text + ")";
}

}  // namespace Zemra::Core::Analytics
