#pragma once
// Stand-in for the AppsFlyer SDK and its ad-revenue module: the operations the game calls, each journalled
// in journal/appsflyer.jsonl (developer key and app id only as hashes, the device id only redacted).
//
// The device id is made on the first read of an installation ("<ms since 1970>-<19 digits>", the SDK's
// own form) and kept in the data folder (stand-ins/appsflyer.json), so it survives restarts as the real
// one does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Secret.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::appsflyer {

class AppsFlyerSdk : public StandInSingleton<AppsFlyerSdk> {
public:
    static constexpr const char* PLUGIN_VERSION = "stand-in 6.5";
    static constexpr const char* DEVICE_ID_FILE = "stand-ins/appsflyer.json";

    void SetIsDebug(bool debug);
    // `receiver` names the object that would get the conversion callbacks (none come here).
    void InitSDK(const engine::Secret& devKey, const engine::Secret& appId, const std::string& receiver);
    void StartSDK();
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    // Insertion-ordered form of the same call (what the analytics back end hands over).
    void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);
    void AnonymizeUser(bool anonymize);
    const std::string& GetAppsFlyerId();

    // The ad-revenue module.
    void AdRevenueStart(const std::vector<std::string>& revenueSources);
    void AdRevenueSetIsDebug(bool debug);

    bool IsDebug() const { return m_debug; }
    bool IsStarted() const { return m_started; }
    bool IsAnonymized() const { return m_anonymized; }
    bool AdRevenueStarted() const { return m_adRevenueStarted; }
    bool AdRevenueDebug() const { return m_adRevenueDebug; }

    ServiceJournal& Journal() { return m_journal; }

private:
    friend class StandInSingleton<AppsFlyerSdk>;
    AppsFlyerSdk() = default;

    ServiceJournal m_journal{"appsflyer"};
    std::string m_deviceId;
    bool m_debug = false;
    bool m_initialized = false;
    bool m_started = false;
    bool m_anonymized = false;
    bool m_adRevenueStarted = false;
    bool m_adRevenueDebug = false;
};

}  // namespace services::appsflyer
