/*
 * Maps an HTTP outcome, status and body to the verdict that decides what happens to a batch. A
 * connection failure, a time-out or a pending request means a retry without a look at the status.
 * Otherwise the status alone picks the verdict, and the body only adds to the text for the log.
 */
#include "services/upload/UploadReply.h"

#include <nlohmann/json.hpp>

#include "engine/platform/LogText.h"

namespace services::upload {

namespace {
// The result brings its own ": " or is empty, so the caller can append it without a check: "status
// 400" becomes "status 400: bad field".
std::string ServerError(std::string_view body) {
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object())
        return {};
    const auto error = doc.find("error");
    if (error == doc.end() || !error->is_string())
        return {};
    return ": " + engine::EscapeForLog(error->get<std::string>(), 120);
}
}  // namespace

UploadReply ReadUploadReply(engine::HttpOutcome outcome, long status, std::string_view body) {
    UploadReply reply;
    switch (outcome) {
        case engine::HttpOutcome::Pending:
        case engine::HttpOutcome::ConnectionError:
        case engine::HttpOutcome::Timeout:
            reply.verdict = UploadVerdict::Retry;
            reply.detail = std::string(engine::ToString(outcome));
            return reply;
        case engine::HttpOutcome::Ok:
        case engine::HttpOutcome::ProtocolError:
        case engine::HttpOutcome::DataError:
            // These outcomes are judged by their status below, even the two error ones.
            break;
    }
    reply.detail = "status " + std::to_string(status) + ServerError(body);
    if (status >= 200 && status < 300) {
        reply.verdict = UploadVerdict::Accepted;
    } else if (status == 413) {
        // Tested ahead of the general 4xx range, which would otherwise reject the whole batch.
        reply.verdict = UploadVerdict::TooLarge;
    } else if (status >= 400 && status < 500 && status != 408 && status != 429) {
        reply.verdict = UploadVerdict::Rejected;
    } else {
        // Takes what is left, such as 408, 429, 3xx and 5xx, so an unexpected status keeps the
        // events.
        reply.verdict = UploadVerdict::Retry;
    }
    return reply;
}

std::string_view ToString(UploadVerdict verdict) {
    switch (verdict) {
        case UploadVerdict::Accepted:
            return "accepted";
        case UploadVerdict::Retry:
            return "retry";
        case UploadVerdict::TooLarge:
            return "too large";
        case UploadVerdict::Rejected:
            return "rejected";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace services::upload
