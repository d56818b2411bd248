/*
 * Journals activation, events and the statistics switch, each as one record, with nothing sent
 * from here.
 */
#include "services/appmetrica/AppMetricaSdk.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "services/common/StandIn.h"

namespace services::appmetrica {

// Activation is the constructor's work, so its record precedes those of the other calls.
AppMetricaSdk::AppMetricaSdk() {
    m_journal.Record("activate", {{"api_key", StandInSettings().GetSecret("appmetrica_api_key").ToString()},
                                  {"version", SDK_VERSION}});
}

// The event is recorded whether sending is on or off; the flag's current value goes into the
// record to tell the two apart.
void AppMetricaSdk::ReportEvent(const std::string& name, const Parameters& parameters) {
    // Statistics switched off: the real SDK keeps nothing either.
    m_journal.Record("report_event", {{"name", name},
                                      {"parameters", ToRedactedJson(parameters)},
                                      {"statistics_sending", m_statisticsSending}});
}

void AppMetricaSdk::SetStatisticsSending(bool enabled) {
    m_statisticsSending = enabled;
    m_journal.Record("set_statistics_sending", {{"enabled", enabled}});
}

}  // namespace services::appmetrica
