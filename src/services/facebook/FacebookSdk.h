#pragma once
// Stand-in for the Facebook SDK: initialisation (answered on a later frame through the main-thread
// channel), app activation, app events and the two data-collection switches. Every call is journalled
// in journal/facebook.jsonl; the app id (secret "facebook_app_id") only as its hash.
//
// Scripted by the settings "services.facebook.init" ("ok", the default; "fail": the completion comes but
// the SDK stays uninitialised; "never": no completion) and "services.facebook.init_frames" (frames until
// the completion, default 1), or by tests through GetScript().

#include <functional>
#include <memory>
#include <string>

#include "services/common/Parameters.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::facebook {

enum class InitOutcome { Succeed, Fail, Never };

struct FacebookScript {
    InitOutcome init = InitOutcome::Succeed;
    int initFrames = 1;
};

class FacebookSdk : public StandInSingleton<FacebookSdk> {
public:
    static constexpr const char* SDK_VERSION = "stand-in 9.0";

    FacebookScript& GetScript() { return m_script; }

    bool IsInitialized() const { return m_initialized; }
    // Starts the initialisation; `onInitComplete` runs on a later frame unless the script says never.
    // `onHideUnity` would be told when a Facebook screen covers the game (none does here).
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    void ActivateApp();
    void LogAppEvent(const std::string& name, float valueToSum, const Parameters& parameters);
    void SetAutoLogAppEventsEnabled(bool enabled);
    void SetAdvertiserIDCollectionEnabled(bool enabled);
    bool AutoLogAppEventsEnabled() const { return m_autoLogAppEvents; }
    bool AdvertiserIDCollectionEnabled() const { return m_advertiserIdCollection; }

    ServiceJournal& Journal() { return m_journal; }

private:
    friend class StandInSingleton<FacebookSdk>;
    FacebookSdk();

    FacebookScript m_script;
    ServiceJournal m_journal{"facebook"};
    bool m_initialized = false;
    bool m_autoLogAppEvents = true;
    bool m_advertiserIdCollection = true;
    std::function<void(bool)> m_onHideUnity;
};

}  // namespace services::facebook
