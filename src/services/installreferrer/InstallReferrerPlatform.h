#pragma once
// Stand-in for the platform's install-referrer bridge (the Java class the game calls with two static
// calls). It answers GetAttributionDetails through the main-thread channel by calling "AndroidCallback"
// on the object named "InstallReffererBridge" with the referral details as JSON text.
//
// Scripted by "services.install_referrer.answer": "once" (default), "never" (no answer at all) or "twice"
// (a faulty bridge that answers the same request two times); "services.install_referrer.details" (the
// text answered; default: an organic store install) and "services.install_referrer.frames" (frames until
// the answer, default 2). Journal: journal/install_referrer.jsonl.

#include <memory>
#include <string>

#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"

namespace services::installreferrer {

enum class AnswerMode { Once, Never, Twice };

struct InstallReferrerScript {
    AnswerMode answer = AnswerMode::Once;
    std::string details;
    int frames = 2;
};

class InstallReferrerPlatform : public StandInSingleton<InstallReferrerPlatform> {
public:
    static constexpr const char* RECEIVER_OBJECT = "InstallReffererBridge";
    static constexpr const char* ANDROID_CALLBACK = "AndroidCallback";
    static constexpr const char* DEFAULT_DETAILS =
        R"({"install_referrer":"utm_source=google-play&utm_medium=organic",)"
        R"("referrer_click_timestamp_seconds":0,"install_begin_timestamp_seconds":0,"google_play_instant":false})";

    InstallReferrerScript& GetScript() { return m_script; }

    // The two static calls of the bridge class.
    void SetContext(const std::string& activity);
    void GetAttributionDetails();

    ServiceJournal& Journal() { return m_journal; }

private:
    friend class StandInSingleton<InstallReferrerPlatform>;
    InstallReferrerPlatform();

    InstallReferrerScript m_script;
    ServiceJournal m_journal{"install_referrer"};
    bool m_hasContext = false;
};

}  // namespace services::installreferrer
