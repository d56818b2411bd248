/*
 * Answers a request for referral details with scripted text, sent by name through the main-thread
 * channel. The script comes from the settings when the instance is made and can be changed through
 * GetScript() before a request. Each request posts no, one or two answers, and each of those looks
 * the instance up again when its turn comes.
 */
#include "services/installreferrer/InstallReferrerPlatform.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "services/common/StandIn.h"

namespace services::installreferrer {

namespace {
InstallReferrerScript ScriptFromSettings() {
    const engine::Settings& settings = StandInSettings();
    InstallReferrerScript script;
    const std::string answer = settings.GetString("services.install_referrer.answer", "once");
    if (answer == "never") {
        script.answer = AnswerMode::Never;
    } else if (answer == "twice") {
        script.answer = AnswerMode::Twice;
    } else if (answer != "once") {
        // An unknown value leaves the script at its default, a single answer.
        engine::log::Warning("Install-referrer stand-in: unknown services.install_referrer.answer '" +
                             engine::EscapeForLog(answer, 20) + "'; answering once");
    }
    script.details =
        settings.GetString("services.install_referrer.details", InstallReferrerPlatform::DEFAULT_DETAILS);
    script.frames = settings.GetInt("services.install_referrer.frames", 2);
    return script;
}
}  // namespace

InstallReferrerPlatform::InstallReferrerPlatform() : m_script(ScriptFromSettings()) {}

void InstallReferrerPlatform::SetContext(const std::string& activity) {
    m_hasContext = true;
    m_journal.Record("set_context", {{"activity", activity}});
}

void InstallReferrerPlatform::GetAttributionDetails() {
    // Whether a context was set is recorded but not required: the request is answered either way.
    m_journal.Record("get_attribution_details", {{"has_context", m_hasContext}});
    if (m_script.answer == AnswerMode::Never)
        return;
    const int answers = m_script.answer == AnswerMode::Twice ? 2 : 1;
    std::weak_ptr<InstallReferrerPlatform> weak = Slot();
    for (int i = 0; i < answers; ++i) {
        // A second answer comes one step after the first: with frames 2 they run after 2 and 3.
        // PostAfterFrames raises anything below 1 to 1, so with frames 0 both run after 1. The
        // text is copied here, so later script changes do not reach answers on their way.
        PostAfterFrames(
            m_script.frames + i,
            [weak, details = m_script.details] {
                auto bridge = weak.lock();
                // Looked up again at delivery, because the platform may have gone since the
                // request.
                engine::Platform* platform = engine::Platform::TryCurrent();
                if (!bridge || !platform)
                    return;
                // The journal gets the length of the text, not the text.
                bridge->m_journal.Record("answer", {{"bytes", details.size()}});
                // Delivered by name on the next frame, like the bridge's message to the engine.
                platform->Channel().SendMessage(RECEIVER_OBJECT, ANDROID_CALLBACK, details);
            },
            "the install-referrer answer");
    }
}

}  // namespace services::installreferrer
