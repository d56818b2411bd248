#pragma once
// What an analytics server's reply to a batch means for the events in it (pure: outcome, status and body
// in, verdict out), kept apart so that any reply, however strange, is judged without a network.

#include <string>
#include <string_view>

#include "engine/platform/Http.h"

namespace services::upload {

enum class UploadVerdict {
    Accepted,  // a 2xx status: the events are the server's now
    Retry,     // no answer, a time-out, 408, 429, a 5xx or anything unclear: send the same batch later
    TooLarge,  // 413: send fewer events at a time
    Rejected,  // any other 4xx: the server will never take these events
};

struct UploadReply {
    UploadVerdict verdict = UploadVerdict::Retry;
    // For the log: the status and the server's "error" text when its body is a JSON object that has one,
    // escaped and shortened.
    std::string detail;
};

UploadReply ReadUploadReply(engine::HttpOutcome outcome, long status, std::string_view body);
std::string_view ToString(UploadVerdict verdict);

}  // namespace services::upload
