#pragma once
// Sends queued analytics events to a collection server in batches: one HTTP POST at a time on the
// platform's client (libcurl, pumped each frame), {"api_key": ..., "events": [...]} as JSON, with the total
// timeout of UploadOptions. Events wait in an Outbox on disk until the server has taken them, so a run
// without network, a refusing server or a crash loses nothing: they go out in order when it answers.
// Each event carries "insert_id" ("<install>-<seq>"), by which a server drops an event offered twice.
//
// After a failure the same batch is tried again later, the wait doubling from firstRetrySeconds up to
// maxRetrySeconds (real time); while the device reports no network nothing is tried.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/Http.h"
#include "engine/platform/Secret.h"
#include "engine/reactive/Disposable.h"
#include "services/upload/Outbox.h"

namespace services::upload {

struct UploadOptions {
    std::string url;
    engine::Secret apiKey;
    size_t batchSize = 50;
    size_t capacity = 10000;
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    double firstRetrySeconds = 1;
    double maxRetrySeconds = 60;
};

class BatchUploader {
public:
    // `name` names the outbox files and the log lines ("amplitude"). Pumps itself once a frame on the
    // current engine.
    BatchUploader(std::string name, UploadOptions options);
    ~BatchUploader();
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    // Queues one event object; its "insert_id" is set here.
    void Enqueue(nlohmann::ordered_json event);
    // Starts the next batch when one is due (the per-frame work; tests may call it too).
    void Pump();

    size_t PendingCount() const { return m_outbox.Size(); }
    bool InFlight() const { return m_request != nullptr; }
    uint64_t SentCount() const { return m_sent; }
    size_t BatchSize() const { return m_batchSize; }
    const Outbox& GetOutbox() const { return m_outbox; }

private:
    void OnReply(const engine::HttpRequest& request, size_t count);
    double Now() const;

    std::string m_name;
    UploadOptions m_options;
    Outbox m_outbox;
    size_t m_batchSize;
    engine::HttpRequestPtr m_request;
    double m_nextAttempt = 0;
    double m_retryDelay;
    int m_failuresInARow = 0;
    bool m_offlineLogged = false;
    uint64_t m_sent = 0;
    engine::Disposable m_tick;
};

}  // namespace services::upload
