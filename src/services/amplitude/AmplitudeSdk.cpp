/*
 * Journals SDK calls and, once Init has accepted a server address, builds a JSON object for each
 * event and hands it to a batch uploader. Init decides which path LogEvent takes: before it,
 * events are journalled with a warning; after it, they go on to m_uploader if one was made. The
 * session id fixed by Init ties together the events of one run.
 */
#include "services/amplitude/AmplitudeSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Settings.h"
#include "services/common/StandIn.h"
#include "services/common/WallClock.h"
#include "services/upload/BatchUploader.h"

namespace services::amplitude {

// Constructor and destructor are defaulted here because the header only forward-declares
// BatchUploader, and the unique_ptr member needs the complete type to destroy it.
AmplitudeSdk::AmplitudeSdk() = default;
AmplitudeSdk::~AmplitudeSdk() = default;

void AmplitudeSdk::SetLogging(bool enabled) {
    m_logging = enabled;
    m_journal.Record("set_logging", {{"enabled", enabled}});
}

void AmplitudeSdk::SetTrackingOptions(const std::vector<std::pair<std::string, bool>>& options) {
    m_trackingOptions = options;
    nlohmann::ordered_json args = nlohmann::ordered_json::object();
    // A name given twice keeps its last value in the journal object, while m_trackingOptions holds
    // both pairs.
    for (const auto& [name, value] : options)
        args[name] = value;
    m_journal.Record("set_tracking_options", args);
}

void AmplitudeSdk::TrackSessionEvents(bool enabled) {
    m_sessionEvents = enabled;
    m_journal.Record("track_session_events", {{"enabled", enabled}});
}

void AmplitudeSdk::Init(const engine::Secret& apiKey, const std::string& serverUrl) {
    // Recorded ahead of the guard, so a repeated call shows up in the journal although it changes
    // nothing else.
    m_journal.Record("init", {{"api_key", apiKey.ToString()}, {"server_url", serverUrl}});
    if (m_initialized) {
        engine::log::Warning("Amplitude stand-in: initialised twice; the first start holds");
        return;
    }
    m_initialized = true;
    // The start time serves as session id; the guard above lets it be set once, so it stays the
    // same for later events.
    m_sessionId = WallClock().UtcNowMillis();
    // m_initialized is already true here, so without an uploader LogEvent stops after the journal
    // and gives no warning.
    if (serverUrl.empty())
        return;
    if (!engine::IsHttpsOrLoopbackUrl(serverUrl)) {
        engine::log::Error("Amplitude stand-in: the server address '" + engine::EscapeForLog(serverUrl, 120) +
                           "' is neither https nor on this machine; events stay on this device");
        return;
    }
    const engine::Settings& settings = StandInSettings();
    upload::UploadOptions options;
    options.url = serverUrl;
    options.apiKey = apiKey;
    // The clamp comes before the cast, since a negative setting would turn into a huge size_t; -5
    // becomes 1.
    options.batchSize =
        static_cast<size_t>(std::max(1, settings.GetInt("services.amplitude.batch_size", 50)));
    options.capacity =
        static_cast<size_t>(std::max(1, settings.GetInt("services.amplitude.queue_capacity", 10000)));
    options.totalTimeoutSeconds = settings.GetDouble("services.amplitude.total_timeout_seconds", 10);
    options.maxRetrySeconds = settings.GetDouble("services.amplitude.max_retry_seconds", 60);
    m_uploader = std::make_unique<upload::BatchUploader>("amplitude", std::move(options));
}

void AmplitudeSdk::LogEvent(const std::string& name, const Parameters& parameters) {
    m_journal.Record("log_event", {{"name", name}, {"parameters", ToRedactedJson(parameters)}});
    if (m_logging)
        engine::log::Debug("Amplitude stand-in: logged '" + engine::EscapeForLog(name, 80) + "' with " +
                           std::to_string(parameters.Size()) + " parameter(s)");
    if (!m_initialized) {
        engine::log::Warning("Amplitude stand-in: an event before the SDK was initialised is not uploaded");
        return;
    }
    if (!m_uploader)
        return;
    nlohmann::ordered_json event;
    event["event_type"] = name;
    // ToJson keeps identifying values as given, unlike the ToRedactedJson copy written to the
    // journal above.
    event["event_properties"] = ToJson(parameters);
    event["time"] = WallClock().UtcNowMillis();
    event["session_id"] = m_sessionId;
    // The id comes from the uploader's own outbox, so this needs the null check on m_uploader
    // above.
    event["device_id"] = m_uploader->GetOutbox().InstallId();
    event["platform"] = "Linux";
    m_uploader->Enqueue(std::move(event));
}

}  // namespace services::amplitude
