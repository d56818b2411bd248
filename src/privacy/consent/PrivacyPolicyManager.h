#pragma once
// The framework's consent step: the native consent dialog (Accept / Terms of Use), the acceptance kept in
// the preference "IsGdprAccepted" (1 once accepted, for every later run), and the dialog's analytics
// events ("gdpr_popup_show" once per run, "gdpr_popup_terms" per press, "gdpr_popup_accept"), each with
// "date_time" in local time and its offset. GdprPopupClosedEvent fires once the dialog is dealt with.
//
// The texts are terms of the localisation tables (Localization.h); the publisher's pages come from the
// settings "privacy.privacy_policy_url" and "privacy.terms_url" (empty: the link opens nothing).
//
// A dialog answer that is neither button (the plugin sent another index) shows the dialog again, without
// a second "gdpr_popup_show": start-up waits for the dialog, so it must stay on screen.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "privacy/common/PrivacyAnalytics.h"
#include "privacy/consent/IConsentAnswer.h"
#include "privacy/consent/MessageState.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

class PrivacyPolicyManager : public IConsentAnswer {
public:
    struct DialogTexts {
        std::string Title;
        std::string Description;
        std::string YesButton;
        std::string NoButton;
    };

    static constexpr const char* GDPR_ACCEPTED_KEY = "IsGdprAccepted";
    static constexpr const char* PRIVACY_POLICY_URL_SETTING = "privacy.privacy_policy_url";
    static constexpr const char* TERMS_OF_USE_URL_SETTING = "privacy.terms_url";

    PrivacyPolicyManager();
    ~PrivacyPolicyManager() override;
    PrivacyPolicyManager(const PrivacyPolicyManager&) = delete;
    PrivacyPolicyManager& operator=(const PrivacyPolicyManager&) = delete;

    void Inject(engine::di::Container& container);
    void SetAnalytics(std::shared_ptr<Privacy::IPrivacyAnalytics> analytics) {
        m_analytics = std::move(analytics);
    }

    static std::string PrivacyPolicyUrl();
    static std::string TermsOfUseUrl();

    engine::Event<> GdprPopupClosedEvent;
    bool IsGdprAccepted() const { return m_isGdprAccepted; }
    DialogTexts Gdpr;
    DialogTexts PrivacyLinks;

    // The placement is carried for the caller's sake; it changes nothing.
    void TryShowGdprPopup(const std::string& placement, bool firstCall);
    void ShowGdprPopup(bool isFirstCall, const std::string& placement = {});
    void ShowLinksTermsAndPrivacy();
    void OnDialogPopupCompleteTermsAccept(MessageState state);
    void OnDialogPopupCompleteLinks(MessageState state);

    // The step decided that this user is not asked (outside the consent regions).
    void MarkNotRequired() { m_notRequired = true; }
    ConsentAnswer Answer() const override;

private:
    void SendDialogEvent(const std::string& name);
    static void OpenPage(const std::string& url);

    std::shared_ptr<Privacy::IPrivacyAnalytics> m_analytics;
    bool m_isGdprAccepted = false;
    bool m_notRequired = false;
    engine::Connection m_termsAccept;
    engine::Connection m_termsUnanswered;
    engine::Connection m_links;
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy
