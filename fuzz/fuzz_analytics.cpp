// The analytics side's stored and received text: the "AnalyticsData" record, an ISO 8601 date, an
// outbox line and the outbox state, and an upload reply's body (its outcome and status taken from the
// first two bytes). What is read and written again must read back the same.

#include <climits>

#include "FuzzSupport.h"
#include "analytics/ua/AnalyticsData.h"
#include "services/common/CalendarTime.h"
#include "services/upload/Outbox.h"
#include "services/upload/UploadReply.h"

namespace {

constexpr long kStatuses[] = {0,   -1,  99,  100, 200, 201, 204, 299, 300, 304,      400,     401,
                              404, 408, 413, 429, 499, 500, 503, 599, 600, LONG_MAX, LONG_MIN};

void UploadReply(std::string_view text) {
    using engine::HttpOutcome;
    constexpr HttpOutcome kOutcomes[] = {HttpOutcome::Pending,         HttpOutcome::Ok,
                                         HttpOutcome::ConnectionError, HttpOutcome::ProtocolError,
                                         HttpOutcome::DataError,       HttpOutcome::Timeout};
    const auto byte = [&](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const HttpOutcome outcome = kOutcomes[byte(0) % std::size(kOutcomes)];
    const long status = kStatuses[byte(1) % std::size(kStatuses)];
    const auto reply = services::upload::ReadUploadReply(outcome, status, text);
    services::upload::ToString(reply.verdict);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();  // a silent log
    const std::string_view text = fuzz::Text(data, size);

    const auto record = Zemra::Core::Analytics::ReadAnalyticsData(text);
    fuzz::Check(!record.data != record.error.empty(), "a record is either read or refused with a reason");

    if (const auto moment = services::ParseIso8601(text)) {
        const auto again = services::ParseIso8601(services::FormatIso8601(*moment));
        fuzz::Check(again && *again == *moment, "a date written again reads back the same");
    }

    if (const auto entry = services::upload::ReadOutboxLine(text)) {
        const auto again = services::upload::ReadOutboxLine(services::upload::WriteOutboxLine(*entry));
        fuzz::Check(again && again->seq == entry->seq && again->event == entry->event,
                    "an outbox line written again reads back the same");
    }
    services::upload::ReadOutboxState(text);

    UploadReply(text);
    return 0;
}
