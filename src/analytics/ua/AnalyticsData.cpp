/*
 * Maps the counters record to and from named fields and decides whether a text that was read is
 * usable. Dates pass through the field visitor as text, formatted before the visit and parsed
 * after it. A bad date is remembered in the record, and Problem() reports it when
 * ReadAnalyticsData checks the filled record.
 */
#include "analytics/ua/AnalyticsData.h"

#include "engine/core/FieldVisitor.h"
#include "framework/core/storage/Storage.h"

namespace Zemra::Core::Analytics {

namespace {
void DateField(engine::FieldVisitor& f, std::string_view name, services::CalendarMoment& moment,
               std::string& problem) {
    // When writing, this is the text that goes out; when reading, the visitor can replace it, and
    // the parse below then sees the stored text.
    std::string text = services::FormatIso8601(moment);
    f.Field(name, text);
    if (auto parsed = services::ParseIso8601(text)) {
        moment = *parsed;
    } else {
        // The moment keeps its earlier value. A good date does not clear the message, so a bad
        // m_firstLaunch is still reported after a good m_lastLaunch.
        problem = std::string(name) + " is not an ISO 8601 date and time";
    }
}
}  // namespace

void AnalyticsData::Fields(engine::FieldVisitor& f) {
    DateField(f, "m_firstLaunch", m_firstLaunch, m_dateProblem);
    DateField(f, "m_lastLaunch", m_lastLaunch, m_dateProblem);
    f.Field("m_loggedSession", m_loggedSession);
    f.Field("m_sessionsCount", m_sessionsCount);
    f.Field("m_loggedSet", m_loggedSet);
    f.Field("m_watchedAdsCount", m_watchedAdsCount);
    f.Field("m_loggedWatchedAds", m_loggedWatchedAds);
    f.Field("m_dayOneEventSended", m_dayOneEventSended);
    f.Field("m_dayOneLongSessionSended", m_dayOneLongSessionSended);
    f.Field("m_dayTwoLongSessionSended", m_dayTwoLongSessionSended);
    f.Field("m_dayThreeLongSessionSended", m_dayThreeLongSessionSended);
    f.Field("m_wasDay1Retention", m_wasDay1Retention);
}

std::string AnalyticsData::Problem() const {
    if (!m_dateProblem.empty())
        return m_dateProblem;
    for (const auto& [name, value] : {std::pair{"m_loggedSession", m_loggedSession},
                                      {"m_sessionsCount", m_sessionsCount},
                                      {"m_loggedSet", m_loggedSet},
                                      {"m_watchedAdsCount", m_watchedAdsCount},
                                      {"m_loggedWatchedAds", m_loggedWatchedAds}}) {
        // Zero is valid, and the first negative counter in the order above is the one named.
        if (value < 0)
            return std::string(name) + " is negative";
    }
    return {};
}

AnalyticsDataRead ReadAnalyticsData(std::string_view text) {
    AnalyticsDataRead result;
    auto data = std::make_shared<AnalyticsData>();
    if (!Zemra::Core::ReadStoredRecord(text, *data, result.error, "AnalyticsData"))
        return result;
    if (std::string problem = data->Problem(); !problem.empty()) {
        result.error = std::move(problem);
        return result;
    }
    // Set only after both checks have passed, so a non-null data means a usable record.
    result.data = std::move(data);
    return result;
}

}  // namespace Zemra::Core::Analytics
