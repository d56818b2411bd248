#include "analytics/ua/AnalyticsData.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/data/FieldJson.h"
#include "services/common/JsonDepth.h"

namespace Zemra::Core::Analytics {

namespace {
void DateField(engine::FieldVisitor& f, std::string_view name, services::CalendarMoment& moment,
               std::string& problem) {
    std::string text = services::FormatIso8601(moment);
    f.Field(name, text);
    if (auto parsed = services::ParseIso8601(text)) {
        moment = *parsed;
    } else {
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
        if (value < 0)
            return std::string(name) + " is negative";
    }
    return {};
}

AnalyticsDataRead ReadAnalyticsData(std::string_view text) {
    AnalyticsDataRead result;
    // The record is written out again for the field reader (dump() recurses once per level): a stored
    // text nested deeper than any record would use up the stack.
    if (engine::JsonNestingDepth(text) > services::MAX_REPLY_NESTING) {
        result.error = "the text nests too deeply";
        return result;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.error = "the text is not a JSON object";
        return result;
    }
    doc.erase("$type");
    auto data = std::make_shared<AnalyticsData>();
    engine::DataErrors errors;
    engine::FieldReadOptions options;
    options.file = "AnalyticsData";
    if (!engine::ReadFieldsJson(doc.dump(), engine::FieldsOf(*data), errors, options)) {
        result.error = errors.ToString();
        return result;
    }
    if (std::string problem = data->Problem(); !problem.empty()) {
        result.error = std::move(problem);
        return result;
    }
    result.data = std::move(data);
    return result;
}

}  // namespace Zemra::Core::Analytics
