#pragma once
// Stand-in for the AppMetrica SDK: it activates itself on first use with the secret "appmetrica_api_key"
// (journalled only as its hash), reports events and switches statistics sending. Every call goes to
// journal/appmetrica.jsonl.

#include <memory>
#include <string>

#include "services/common/Parameters.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::appmetrica {

class AppMetricaSdk : public StandInSingleton<AppMetricaSdk> {
public:
    static constexpr const char* SDK_VERSION = "3.6.0";

    void ReportEvent(const std::string& name, const Parameters& parameters);
    void SetStatisticsSending(bool enabled);
    bool StatisticsSending() const { return m_statisticsSending; }

    ServiceJournal& Journal() { return m_journal; }

private:
    friend class StandInSingleton<AppMetricaSdk>;
    AppMetricaSdk();

    ServiceJournal m_journal{"appmetrica"};
    bool m_statisticsSending = true;
};

}  // namespace services::appmetrica
