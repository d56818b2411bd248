#pragma once
// The user-acquisition counters, kept as JSON under the store key "AnalyticsData": the member names are
// the field names, dates are ISO 8601 texts ("2024-05-01T10:00:00Z" for the first launch in UTC,
// "2024-05-01T12:00:00+02:00" for the last launch in local time).

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/storage/IPersistence.h"
#include "services/common/CalendarTime.h"

namespace Zemra::Core::Analytics {

class AnalyticsData : public Zemra::Core::PersistentData {
    TITAN_PERSISTENT(AnalyticsData)
public:
    void Fields(engine::FieldVisitor& f) override;

    services::CalendarMoment m_firstLaunch;                                      // UTC
    services::CalendarMoment m_lastLaunch{services::kZeroDateMillis, 0, false};  // local
    int m_loggedSession = 0;
    int m_sessionsCount = 0;
    int m_loggedSet = 0;
    int m_watchedAdsCount = 0;
    int m_loggedWatchedAds = 0;
    bool m_dayOneEventSended = false;
    bool m_dayOneLongSessionSended = false;
    bool m_dayTwoLongSessionSended = false;
    bool m_dayThreeLongSessionSended = false;
    bool m_wasDay1Retention = false;

    // What is wrong with a record that was read (a date that does not parse, a negative counter); empty
    // for a sound one.
    std::string Problem() const;

private:
    std::string m_dateProblem;
};

struct AnalyticsDataRead {
    std::shared_ptr<AnalyticsData> data;  // null when the text is not a sound record
    std::string error;
};

// Reads a stored "AnalyticsData" text as the store does (a JSON object nested at most 64 levels; "$type"
// is ignored), then checks it. Pure: text in, record or error out.
AnalyticsDataRead ReadAnalyticsData(std::string_view text);

}  // namespace Zemra::Core::Analytics
