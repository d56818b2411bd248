/*
 * Sends events to the AppsFlyer SDK as pairs of text and has the user anonymised once consent is
 * refused. m_anonymized remembers that this was done.
 */
#include "analytics/backends/AppsflyerAnalyticsManager.h"

#include "services/appsflyer/AppsFlyerSdk.h"

namespace Zemra::Core::Analytics {

using services::appsflyer::AppsFlyerSdk;

void AppsflyerAnalyticsManager::OnCreate() {
    AnalyticsManager::OnCreate();
    ApplyStatusIfNotEnabled();
}

void AppsflyerAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Anonymising is for good: asking again would only repeat it.
    if (status == AnalyticsStatus::Disabled && !m_anonymized) {
        // Nothing here clears the flag or passes false to the SDK, so a later change back to
        // enabled leaves the user anonymised.
        m_anonymized = true;
        AppsFlyerSdk::Instance().AnonymizeUser(true);
    }
}

std::vector<std::pair<std::string, std::string>> AppsflyerAnalyticsManager::ToTextMap(
    const AnalyticsParameters& parameters) {
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(parameters.Size());
    // Order and count are kept: a parameter "x" that holds no value is sent as "x" with the text
    // "NULL" rather than left out.
    for (const auto& [name, value] : parameters)
        values.emplace_back(name,
                            std::holds_alternative<std::monostate>(value) ? "NULL" : services::ToText(value));
    return values;
}

void AppsflyerAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AppsFlyerSdk::Instance().SendEvent(name, ToTextMap(parameters));
}

}  // namespace Zemra::Core::Analytics
