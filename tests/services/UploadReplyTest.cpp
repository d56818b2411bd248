// Each kind of server reply sends the batch's events one way: taken, tried again, split, or kept aside.

#include <gtest/gtest.h>

#include "services/upload/UploadReply.h"

namespace services_testing {

using engine::HttpOutcome;
using services::upload::ReadUploadReply;
using services::upload::UploadVerdict;

TEST(UploadReplyTest, VerdictsByOutcomeAndStatus) {
    // The verdict cannot be read from one input alone. The 302 row has outcome Ok yet is retried,
    // while the DataError row is accepted with an unreadable body because its status is 200.
    struct Case {
        HttpOutcome outcome;
        long status;
        const char* body;
        UploadVerdict verdict;
    } cases[] = {
        {HttpOutcome::Ok, 200, R"({"code":200,"events_ingested":3})", UploadVerdict::Accepted},
        {HttpOutcome::Ok, 204, "", UploadVerdict::Accepted},
        {HttpOutcome::DataError, 200, "\xff not json", UploadVerdict::Accepted},
        {HttpOutcome::Ok, 302, "", UploadVerdict::Retry},
        {HttpOutcome::ConnectionError, 0, "", UploadVerdict::Retry},
        {HttpOutcome::Timeout, 0, "", UploadVerdict::Retry},
        {HttpOutcome::ProtocolError, 500, "", UploadVerdict::Retry},
        {HttpOutcome::ProtocolError, 503, R"({"error":"busy"})", UploadVerdict::Retry},
        {HttpOutcome::ProtocolError, 429, "", UploadVerdict::Retry},
        {HttpOutcome::ProtocolError, 408, "", UploadVerdict::Retry},
        {HttpOutcome::ProtocolError, 413, "", UploadVerdict::TooLarge},
        {HttpOutcome::ProtocolError, 400, R"({"error":"missing_event_type"})", UploadVerdict::Rejected},
        {HttpOutcome::ProtocolError, 401, "", UploadVerdict::Rejected},
    };
    // The status and body are streamed into the failure message because a failed row would
    // otherwise not say which one it was.
    for (const Case& c : cases)
        EXPECT_EQ(ReadUploadReply(c.outcome, c.status, c.body).verdict, c.verdict)
            << c.status << " " << c.body;
}

TEST(UploadReplyTest, TheServersErrorIsShownEscapedAndShort) {
    // Far longer than the limit checked below, so the detail passes only if it has been cut.
    const std::string longError(500, 'x');
    // Inside the raw string \n is a JSON escape, so parsing turns it into a real line break. The
    // detail must turn it back into a backslash and an n, which keeps the message on one line.
    const auto reply =
        ReadUploadReply(HttpOutcome::ProtocolError, 400, R"({"error":"bad\nline )" + longError + R"("})");
    EXPECT_NE(reply.detail.find("status 400: bad\\nline"), std::string::npos) << reply.detail;
    EXPECT_LT(reply.detail.size(), 220u);
    // Valid JSON, but an array: the word error is an element and not a member, so only the status
    // is left to show.
    EXPECT_EQ(ReadUploadReply(HttpOutcome::ProtocolError, 400, R"(["error"])").detail, "status 400");
}

}  // namespace services_testing
