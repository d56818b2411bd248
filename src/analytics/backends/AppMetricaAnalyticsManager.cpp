/*
 * Forwards events to the AppMetrica SDK and passes each consent change on to it after the base
 * class has handled it.
 */
#include "analytics/backends/AppMetricaAnalyticsManager.h"

#include "services/appmetrica/AppMetricaSdk.h"

namespace Zemra::Core::Analytics {

using services::appmetrica::AppMetricaSdk;

void AppMetricaAnalyticsManager::OnCreate() {
    AnalyticsManager::OnCreate();
    ApplyStatusIfNotEnabled();
}

void AppMetricaAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Set in both directions, so consent given again turns sending back on.
    AppMetricaSdk::Instance().SetStatisticsSending(IsEnabled(status));
}

void AppMetricaAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AppMetricaSdk::Instance().ReportEvent(name, parameters);
}

}  // namespace Zemra::Core::Analytics
