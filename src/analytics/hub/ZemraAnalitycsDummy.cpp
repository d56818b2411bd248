/*
 * Does nothing with events and turns a consent change into a log line; the status is not stored,
 * so nothing later depends on it.
 */
#include "analytics/hub/ZemraAnalitycsDummy.h"

#include "engine/core/Log.h"

namespace Zemra::Core::Analytics {

void ZemraAnalitycsDummy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    engine::log::Info("Zemra.Core.Analytics.ZemraAnalitycsDummy. OnShareAnalyticsDataValueSet: " +
                      std::string(ToString(status)) +
                      " (IsEnabled=" + (IsEnabled(status) ? "True" : "False") + ")");
}

}  // namespace Zemra::Core::Analytics
