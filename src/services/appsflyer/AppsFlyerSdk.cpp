/*
 * Journals attribution calls and keeps one device id per installation. The calls mostly set a flag
 * and write a record; the flags do not block later calls. The device id takes a longer path:
 * memory first, then the file in the data folder, then a newly made id that is written back.
 * Values under identifying names are redacted before they reach the journal.
 */
#include "services/appsflyer/AppsFlyerSdk.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/common/CalendarTime.h"
#include "services/common/Parameters.h"
#include "services/common/StandIn.h"
#include "services/common/WallClock.h"

namespace services::appsflyer {

namespace {

// Joins the current milliseconds, a dash and 19 random digits.
std::string NewDeviceId() {
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id = std::to_string(WallClock().UtcNowMillis()) + "-";
    // The first digit is never 0: a draw of 0 to 8 gives '1' to '9', and a draw of 9 wraps round
    // to '1'.
    id += static_cast<char>('1' + digit(source) % 9);
    for (int i = 1; i < 19; ++i)
        id += static_cast<char>('0' + digit(source));
    return id;
}

// The kept id, or empty when there is none or the file is damaged (a new one is made then).
std::string StoredDeviceId() {
    // No file is the normal state of a new installation, so it gives an empty id without the
    // warning that damaged content gets.
    const auto text = engine::Data().Read(AppsFlyerSdk::DEVICE_ID_FILE);
    if (!text)
        return {};
    // With exceptions switched off, bad JSON yields a discarded value, which fails the is_object
    // test below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: doc is const, so indexing it is only valid once it is known to be an
    // object that holds the key.
    if (!doc.is_object() || !doc.contains("device_id") || !doc["device_id"].is_string() ||
        doc["device_id"].get<std::string>().empty()) {
        engine::log::Warning(std::string("AppsFlyer stand-in: ") + AppsFlyerSdk::DEVICE_ID_FILE +
                             " is damaged; a new device id is made");
        return {};
    }
    return doc["device_id"].get<std::string>();
}

// Keeps the order of the pairs; when a name occurs twice, the later value replaces the earlier one
// in the output.
nlohmann::ordered_json RedactedValues(const std::vector<std::pair<std::string, std::string>>& values) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values)
        out[name] = IsIdentifyingName(name) ? RedactId(value) : value;
    return out;
}

}  // namespace

void AppsFlyerSdk::SetIsDebug(bool debug) {
    m_debug = debug;
    m_journal.Record("set_is_debug", {{"debug", debug}});
}

void AppsFlyerSdk::InitSDK(const engine::Secret& devKey, const engine::Secret& appId,
                           const std::string& receiver) {
    m_initialized = true;
    m_journal.Record("init_sdk",
                     {{"dev_key", devKey.ToString()}, {"app_id", appId.ToString()}, {"receiver", receiver}});
}

void AppsFlyerSdk::StartSDK() {
    // A start before InitSDK only warns; it still counts as started and is recorded.
    if (!m_initialized)
        engine::log::Warning("AppsFlyer stand-in: startSDK before initSDK");
    m_started = true;
    m_journal.Record("start_sdk");
}

void AppsFlyerSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    // Building the vector explicitly selects the other overload, so this does not call itself.
    // Events from a map are journalled in key order.
    SendEvent(name, std::vector<std::pair<std::string, std::string>>(values.begin(), values.end()));
}

void AppsFlyerSdk::SendEvent(const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& values) {
    // m_anonymized is stored with the event as it stands at this call; it does not change which
    // values are written.
    m_journal.Record("send_event",
                     {{"name", name}, {"values", RedactedValues(values)}, {"anonymized", m_anonymized}});
}

void AppsFlyerSdk::AnonymizeUser(bool anonymize) {
    m_anonymized = anonymize;
    m_journal.Record("anonymize_user", {{"anonymize", anonymize}});
}

// Fills m_deviceId on the first call and answers from memory afterwards. The member is assigned
// only while empty, so the returned reference keeps showing the same id.
const std::string& AppsFlyerSdk::GetAppsFlyerId() {
    if (m_deviceId.empty()) {
        m_deviceId = StoredDeviceId();
        if (m_deviceId.empty()) {
            m_deviceId = NewDeviceId();
            const nlohmann::json doc = {{"device_id", m_deviceId}};
            // A failed write does not lose the id for this run, because m_deviceId already holds
            // it.
            if (!engine::Data().Write(DEVICE_ID_FILE, doc.dump()))
                engine::log::Warning(
                    "AppsFlyer stand-in: the device id cannot be kept; the next run makes another");
        }
    }
    m_journal.Record("get_appsflyer_id", {{"device_id", RedactId(m_deviceId)}});
    return m_deviceId;
}

void AppsFlyerSdk::AdRevenueStart(const std::vector<std::string>& revenueSources) {
    m_adRevenueStarted = true;
    m_journal.Record("ad_revenue_start", {{"sources", revenueSources}});
}

void AppsFlyerSdk::AdRevenueSetIsDebug(bool debug) {
    m_adRevenueDebug = debug;
    m_journal.Record("ad_revenue_set_is_debug", {{"debug", debug}});
}

}  // namespace services::appsflyer
