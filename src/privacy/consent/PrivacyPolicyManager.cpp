/*
 * Asks for consent to the terms, remembers the acceptance and tells listeners when the question is
 * closed. TryShowGdprPopup goes straight to the closed event if consent is already stored;
 * otherwise ShowGdprPopup opens a dialog, and its answer either stores the acceptance or brings
 * the dialog back. A separate dialog just opens the terms or privacy page. The in-memory flag and
 * the stored preference both count as acceptance, and Answer reads them together.
 */
#include "privacy/consent/PrivacyPolicyManager.h"

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "privacy/common/LocalDateTime.h"
#include "privacy/consent/Localization.h"
#include "privacy/consent/NativeDialog.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

namespace {

constexpr const char* kTitle = "Information";
// These English texts are also the lookup keys of the translation tables, so rewording one here
// means changing the key in each table.
constexpr const char* kDescription = "By pressing Accept you confirm that you agree with Terms of Use.";
// Labels of the dialog's links to the publisher's pages.
constexpr const char* kTermsLink = "Terms of Use";
constexpr const char* kPrivacyLink = "Privacy Policy";

std::string Localized(const std::string& term) {
    return Privacy::Localization::Translate(term);
}

}  // namespace

// Events go to the log until Inject replaces this sender, so m_analytics is usable from the start.
PrivacyPolicyManager::PrivacyPolicyManager()
    : Gdpr{kTitle, kDescription, "Accept", "Terms of Use"},
      PrivacyLinks{kTitle, kDescription, "Terms of Use", "Terms of Use"},
      m_analytics(std::make_shared<Privacy::LoggingPrivacyAnalytics>()) {}

// The dialog events are static and outlive the manager, and the handlers capture this, so the
// connections have to end here.
PrivacyPolicyManager::~PrivacyPolicyManager() {
    m_termsAccept.Disconnect();
    m_termsUnanswered.Disconnect();
    m_links.Disconnect();
}

void PrivacyPolicyManager::Inject(engine::di::Container& container) {
    m_analytics = Privacy::ResolvePrivacyAnalytics(container);
}

std::string PrivacyPolicyManager::PrivacyPolicyUrl() {
    return engine::GlobalSettings().GetString(PRIVACY_POLICY_URL_SETTING);
}

std::string PrivacyPolicyManager::TermsOfUseUrl() {
    return engine::GlobalSettings().GetString(TERMS_OF_USE_URL_SETTING);
}

// When consent is already given, the closed event is raised before this call returns, so callers
// must subscribe beforehand.
void PrivacyPolicyManager::TryShowGdprPopup(const std::string& placement, bool firstCall) {
    if (m_isGdprAccepted) {
        GdprPopupClosedEvent.Raise();
        return;
    }
    if (engine::Prefs().GetInt(GDPR_ACCEPTED_KEY, 0) == 1) {
        // Listeners that call Answer during this raise already get Accepted, because Answer checks
        // the preference too.
        GdprPopupClosedEvent.Raise();
        m_isGdprAccepted = true;
        return;
    }
    ShowGdprPopup(firstCall, placement);
}

void PrivacyPolicyManager::ShowGdprPopup(bool isFirstCall, const std::string&) {
    // Dropping the previous connection first keeps a repeated call from handling one answer twice.
    // Both subscriptions are in place before init asks the plugin to show anything.
    m_termsAccept.Disconnect();
    m_termsAccept = AndroidDialog::onDialogPopupComplete.Subscribe(
        [this](MessageState state) { OnDialogPopupCompleteTermsAccept(state); });
    m_termsUnanswered.Disconnect();
    m_termsUnanswered = AndroidDialog::onDialogPopupClosedWithoutAnswer.Subscribe([this] {
        m_termsUnanswered.Disconnect();
        m_termsAccept.Disconnect();
        engine::log::Info("PrivacyPolicyManager: the consent dialog closed without an answer; shown again");
        // Passing false keeps "gdpr_popup_show" from being sent again for the same question. The
        // closed event is not raised here, so whoever waits for it goes on waiting.
        ShowGdprPopup(false);
    });

    NativeDialog dialog(Localized(Gdpr.Title), Localized(Gdpr.Description), Localized(Gdpr.YesButton),
                        Localized(Gdpr.NoButton));
    dialog.SetLinks(
        {{Localized(kTermsLink), TermsOfUseUrl()}, {Localized(kPrivacyLink), PrivacyPolicyUrl()}});
    dialog.init();
    if (isFirstCall)
        SendDialogEvent("gdpr_popup_show");
}

void PrivacyPolicyManager::OnDialogPopupCompleteTermsAccept(MessageState state) {
    m_termsAccept.Disconnect();
    m_termsUnanswered.Disconnect();
    // NO is the second button, labelled "Terms of Use", and does not mean a refusal: the page
    // opens, the dialog is shown again and the answer stays open. Any other state counts as
    // acceptance; AndroidDialog raises just YES and NO.
    if (state == MessageState::NO) {
        OpenPage(TermsOfUseUrl());
        TryShowGdprPopup("", false);
        SendDialogEvent("gdpr_popup_terms");
        return;
    }
    engine::Preferences& prefs = engine::Prefs();
    prefs.SetInt(GDPR_ACCEPTED_KEY, 1);
    // Saved before the event goes out, so the acceptance is handed to storage before listeners
    // carry on with start-up.
    prefs.Save();
    m_isGdprAccepted = true;
    SendDialogEvent("gdpr_popup_accept");
    // Raised last, when the flag and the preference are both set, so listeners find the acceptance
    // complete.
    GdprPopupClosedEvent.Raise();
}

void PrivacyPolicyManager::ShowLinksTermsAndPrivacy() {
    // This dialog has its own connection, and a second call replaces it, so one answer does not
    // open several pages.
    m_links.Disconnect();
    m_links = AndroidDialog::onDialogPopupComplete.Subscribe(
        [this](MessageState state) { OnDialogPopupCompleteLinks(state); });
    NativeDialog dialog(Localized(PrivacyLinks.Title), Localized(PrivacyLinks.Description),
                        Localized(PrivacyLinks.YesButton), Localized(PrivacyLinks.NoButton));
    dialog.init();
}

void PrivacyPolicyManager::OnDialogPopupCompleteLinks(MessageState state) {
    m_links.Disconnect();
    OpenPage(state == MessageState::NO ? PrivacyPolicyUrl() : TermsOfUseUrl());
}

ConsentAnswer PrivacyPolicyManager::Answer() const {
    // Acceptance outranks NotRequired: a player who accepted in an earlier run and now starts
    // outside the consent regions still reads as Accepted.
    if (m_isGdprAccepted || engine::Prefs().GetInt(GDPR_ACCEPTED_KEY, 0) == 1)
        return ConsentAnswer::Accepted;
    return m_notRequired ? ConsentAnswer::NotRequired : ConsentAnswer::Pending;
}

void PrivacyPolicyManager::SendDialogEvent(const std::string& name) {
    if (m_analytics)
        m_analytics->SendEvent(name, {{"date_time", Privacy::LocalDateTimeNow()}}, false);
}

void PrivacyPolicyManager::OpenPage(const std::string& url) {
    if (url.empty()) {
        engine::log::Warning(
            "PrivacyPolicyManager: no address is configured for that page; nothing is opened");
        return;
    }
    // Without a current platform nothing is opened, and the caller is not told.
    if (engine::Platform* platform = engine::Platform::TryCurrent())
        platform->Urls().Open(url);
}

}  // namespace Zemra::Core::Utils::PrivacyPolicy
