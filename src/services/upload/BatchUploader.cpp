/*
 * Sends the events of an on-disk outbox to a server, with at most one request in flight. Enqueue
 * gives an event its id and stores it; Pump, run on each engine update, copies the oldest events
 * into a request body without removing them. OnReply then has the verdict decide whether they
 * leave the queue, go out in smaller batches or wait for another try. m_request and m_nextAttempt
 * are the gates between the two: while a request exists or the wait has not passed, Pump does
 * nothing.
 */
#include "services/upload/BatchUploader.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/reactive/Timer.h"
#include "services/upload/UploadReply.h"

namespace services::upload {

namespace {
// %g leaves out trailing zeros: 1.0 gives "1 s" and 0.5 gives "0.5 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}
}  // namespace

// The later initialisers read m_name and m_options, not the moved-from parameters, so both must
// stay declared ahead of the members built from them. A batch size of 0 becomes 1, since an empty
// batch would make no progress.
BatchUploader::BatchUploader(std::string name, UploadOptions options)
    : m_name(std::move(name)),
      m_options(std::move(options)),
      m_outbox(m_name, m_options.capacity),
      m_batchSize(m_options.batchSize < 1 ? 1 : m_options.batchSize),
      m_retryDelay(m_options.firstRetrySeconds) {
    // Without a current engine no tick is set up, and batches start only when the owner calls
    // Pump.
    if (engine::Engine::TryCurrent())
        m_tick = engine::EveryUpdate([this] { Pump(); });
    if (!m_outbox.Empty())
        engine::log::Info("Upload " + m_name + ": " + std::to_string(m_outbox.Size()) +
                          " event(s) from an earlier run wait to be sent");
}

BatchUploader::~BatchUploader() {
    // The tick and the reply callback both capture this, so both are stopped before the members go
    // away.
    m_tick.Dispose();
    // Whatever was in flight stays in the outbox and goes out with the next run.
    if (m_request)
        m_request->Cancel();
}

double BatchUploader::Now() const {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine ? engine->GetTime().realtimeSinceStartup : 0;
}

void BatchUploader::Enqueue(nlohmann::ordered_json event) {
    // Push gives the event this same number and moves the counter on, so no other Push may come in
    // between. Sequence 7 makes an id ending in "-7".
    const uint64_t seq = m_outbox.NextSequence();
    event["insert_id"] = m_outbox.InstallId() + "-" + std::to_string(seq);
    // An indent of -1 keeps the event on one line, which the line-based queue file needs. The
    // replace handler swaps invalid UTF-8 for a replacement character, where the default would
    // throw.
    m_outbox.Push(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void BatchUploader::Pump() {
    if (m_request || m_outbox.Empty() || Now() < m_nextAttempt)
        return;
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform)
        return;
    if (!platform->GetReachability().HasInternet()) {
        if (!m_offlineLogged)
            engine::log::Info("Upload " + m_name + ": no network; " + std::to_string(m_outbox.Size()) +
                              " event(s) wait");
        // Limits the message to one per outage; the flag is cleared once the network is back.
        m_offlineLogged = true;
        return;
    }
    m_offlineLogged = false;
    // With 120 events waiting and a batch size of 50, the batches hold 50, 50 and 20.
    const size_t count = std::min(m_batchSize, m_outbox.Size());
    // The key goes through the JSON writer to be quoted and escaped, while the events are already
    // JSON text and are joined as they are.
    std::string body = R"({"api_key":)" + nlohmann::json(m_options.apiKey.Reveal()).dump() + R"(,"events":[)";
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            body += ',';
        body += m_outbox.Pending()[i].event;
    }
    body += "]}";
    engine::HttpOptions options = platform->GetHttp().Defaults();
    options.connectTimeoutSeconds = m_options.connectTimeoutSeconds;
    options.totalTimeoutSeconds = m_options.totalTimeoutSeconds;
    // Caps the reply body at 1 MiB.
    options.maxBodyBytes = 1u << 20;
    m_request = platform->GetHttp().Post(m_options.url, std::move(body), "application/json", options,
                                         [this, count](const engine::HttpRequest& r) { OnReply(r, count); });
}

void BatchUploader::OnReply(const engine::HttpRequest& request, size_t count) {
    // Opens the gate for the next Pump, whatever the verdict turns out to be.
    m_request.reset();
    const UploadReply reply = ReadUploadReply(request.Outcome(), request.Status(), request.Body());
    switch (reply.verdict) {
        case UploadVerdict::Accepted:
            m_outbox.MarkSent(count);
            m_sent += count;
            if (m_failuresInARow > 0)
                engine::log::Info("Upload " + m_name + ": the server answers again; " +
                                  std::to_string(count) + " event(s) sent, " +
                                  std::to_string(m_outbox.Size()) + " wait");
            m_failuresInARow = 0;
            m_retryDelay = m_options.firstRetrySeconds;
            // Zero makes the next batch due at the next Pump, so a backlog drains without waits
            // between batches.
            m_nextAttempt = 0;
            return;
        case UploadVerdict::TooLarge:
            if (count > 1) {
                // Halves the number actually sent, which may be below m_batchSize: 50 goes to 25,
                // 12, 6, 3 and 1. The size is not raised again during this uploader's life, and no
                // wait is set.
                m_batchSize = std::max<size_t>(1, count / 2);
                engine::log::Warning("Upload " + m_name + ": the server finds " + std::to_string(count) +
                                     " events too many; sending " + std::to_string(m_batchSize) +
                                     " at a time");
                return;
            }
            // A single event cannot be split further, so it is refused; kept, it would block
            // everything queued behind it.
            [[fallthrough]];
        case UploadVerdict::Rejected:
            engine::log::Error("Upload " + m_name + ": the server refuses " + std::to_string(count) +
                               " event(s) (" + reply.detail + "); they are kept in " +
                               m_outbox.RejectedFile());
            m_outbox.Reject(count);
            return;
        case UploadVerdict::Retry:
            break;
    }
    ++m_failuresInARow;
    m_nextAttempt = Now() + m_retryDelay;
    // The first failure of a run of them, then now and then, so an offline session does not flood the log.
    if (m_failuresInARow == 1 || m_failuresInARow % 10 == 0)
        engine::log::Warning("Upload " + m_name + " to " + engine::EscapeForLog(m_options.url, 120) +
                             " failed (" + reply.detail + "); " + std::to_string(m_outbox.Size()) +
                             " event(s) wait, next try in " + Seconds(m_retryDelay));
    // Doubled after its use above, so with the default options the waits are 1, 2, 4, 8, 16, 32
    // and then 60 seconds.
    m_retryDelay = std::min(m_retryDelay * 2, m_options.maxRetrySeconds);
}

}  // namespace services::upload
