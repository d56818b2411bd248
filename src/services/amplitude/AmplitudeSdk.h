#pragma once
// Stand-in for the Amplitude SDK: logging switch, tracking options, session events, initialisation with
// an API key and a server address, and events. Every call is journalled in journal/amplitude.jsonl (the
// key only as its hash). Given a server address (https, or http on this machine) it also sends each event
// to that server in batches through a BatchUploader, whose disk queue keeps them while the network is down.
//
// Settings: "services.amplitude.batch_size" (50), "services.amplitude.queue_capacity" (10000),
// "services.amplitude.total_timeout_seconds" (10), "services.amplitude.max_retry_seconds" (60).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Secret.h"
#include "services/common/Parameters.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::upload {
class BatchUploader;
}

namespace services::amplitude {

class AmplitudeSdk : public StandInSingleton<AmplitudeSdk> {
public:
    ~AmplitudeSdk();

    void SetLogging(bool enabled);
    void SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options);
    void TrackSessionEvents(bool enabled);
    // An empty address keeps the events on this device (journal only).
    void Init(const engine::Secret& apiKey, const std::string& serverUrl);
    void LogEvent(const std::string& name, const Parameters& parameters);

    bool IsInitialized() const { return m_initialized; }
    bool Logging() const { return m_logging; }
    const std::vector<std::pair<std::string, bool>>& TrackingOptions() const { return m_trackingOptions; }
    // The uploader, when Init was given a usable server address.
    upload::BatchUploader* Uploader() { return m_uploader.get(); }

    ServiceJournal& Journal() { return m_journal; }

private:
    friend class StandInSingleton<AmplitudeSdk>;
    AmplitudeSdk();

    ServiceJournal m_journal{"amplitude"};
    std::unique_ptr<upload::BatchUploader> m_uploader;
    std::vector<std::pair<std::string, bool>> m_trackingOptions;
    bool m_initialized = false;
    bool m_logging = false;
    bool m_sessionEvents = false;
    int64_t m_sessionId = -1;
};

}  // namespace services::amplitude
