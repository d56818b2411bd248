/*
 * Plays the SDK by journalling calls and keeping a few flags. Init is the one call with a delayed
 * answer: it posts a completion that later marks the instance initialised, journals the result and
 * runs the caller's callback. The script is read from the settings when the instance is made, so
 * later changes to them count only after a Reset().
 */
#include "services/facebook/FacebookSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Settings.h"
#include "services/common/StandIn.h"

namespace services::facebook {

namespace {
FacebookScript ScriptFromSettings() {
    const engine::Settings& settings = StandInSettings();
    FacebookScript script;
    const std::string init = settings.GetString("services.facebook.init", "ok");
    if (init == "fail") {
        script.init = InitOutcome::Fail;
    } else if (init == "never") {
        script.init = InitOutcome::Never;
    } else if (init != "ok") {
        // The script keeps its default outcome, Succeed, so a mistyped setting still lets the game
        // start.
        engine::log::Warning("Facebook stand-in: unknown services.facebook.init '" +
                             engine::EscapeForLog(init, 20) + "'; initialising normally");
    }
    script.initFrames = settings.GetInt("services.facebook.init_frames", 1);
    return script;
}
}  // namespace

FacebookSdk::FacebookSdk() : m_script(ScriptFromSettings()) {}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    const engine::Secret appId = StandInSettings().GetSecret("facebook_app_id");
    m_journal.Record("init", {{"app_id", appId.ToString()}});
    m_onHideUnity = std::move(onHideUnity);
    if (m_script.init == InitOutcome::Never)
        return;
    // A weak pointer, so that waiting work does not keep the instance alive past Reset().
    std::weak_ptr<FacebookSdk> weak = Slot();
    // Fixed at the call: changing the script while a completion is pending does not alter its
    // outcome.
    const bool succeeds = m_script.init == InitOutcome::Succeed;
    PostAfterFrames(
        m_script.initFrames,
        [weak, succeeds, done = std::move(onInitComplete)] {
            auto sdk = weak.lock();
            if (!sdk)
                return;  // reset since: the completion belongs to a world that is gone
            // Set before the callback runs, so IsInitialized() is already true inside it. A
            // scripted failure leaves the flag as it was, and the callback still runs.
            if (succeeds)
                sdk->m_initialized = true;
            sdk->m_journal.Record("init_complete", {{"initialized", sdk->m_initialized}});
            if (done)
                done();
        },
        "the Facebook initialisation");
}

void FacebookSdk::ActivateApp() {
    m_journal.Record("activate_app");
}

void FacebookSdk::LogAppEvent(const std::string& name, float valueToSum, const Parameters& parameters) {
    m_journal.Record(
        "log_app_event",
        {{"name", name}, {"value_to_sum", valueToSum}, {"parameters", ToRedactedJson(parameters)}});
}

// The switch is stored and journalled; LogAppEvent records events whatever its value.
void FacebookSdk::SetAutoLogAppEventsEnabled(bool enabled) {
    m_autoLogAppEvents = enabled;
    m_journal.Record("set_auto_log_app_events_enabled", {{"enabled", enabled}});
}

void FacebookSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
    m_advertiserIdCollection = enabled;
    m_journal.Record("set_advertiser_id_collection_enabled", {{"enabled", enabled}});
}

}  // namespace services::facebook
