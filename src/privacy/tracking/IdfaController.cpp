/*
 * Runs the tracking prompt as a side step of start-up: ShowRequest marks the step complete first,
 * then decides whether to ask at all. The answer comes back through a static event to
 * OnAuthorizationRequestDone, which logs and reports it. The shown flag lives in the preferences,
 * so it outlasts this object.
 */
#include "privacy/tracking/IdfaController.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace Zemra::Modules::Idfa {

using Status = AppTrackingTransparency::AuthorizationStatus;

IdfaController::IdfaController()
    : m_analytics(std::make_shared<Privacy::LoggingPrivacyAnalytics>()),
      m_analyticsParams{{"popup_type", "native"}} {}

IdfaController::~IdfaController() {
    // The event is static and outlives this controller, while the subscribed callback holds
    // `this`.
    m_requestDone.Disconnect();
}

void IdfaController::Inject(engine::di::Container& container) {
    m_analytics = Privacy::ResolvePrivacyAnalytics(container);
}

bool IdfaController::IsRequestShowed() const {
    return engine::Prefs().GetInt(SHOWED_KEY, 0) != 0;
}

void IdfaController::SetIsRequestShowed(bool showed) {
    engine::Prefs().SetInt(SHOWED_KEY, showed ? 1 : 0);
}

bool IdfaController::CheckIOSVersion() const {
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform && platform->IsIos();
}

void IdfaController::ShowRequest() {
    Completed.SetValue(true);
    if (!CheckIOSVersion() || IsRequestShowed())
        return;
    m_requestDone.Disconnect();
    m_requestDone = AppTrackingTransparency::OnAuthorizationRequestDone.Subscribe(
        [this](Status status) { OnAuthorizationRequestDone(status); });
    // Saved before asking, so a prompt whose answer never arrives still counts as shown.
    SetIsRequestShowed(true);
    AppTrackingTransparency::RequestTrackingAuthorization();
}

void IdfaController::OnAuthorizationRequestDone(Status status) {
    m_requestDone.Disconnect();
    Completed.SetValue(true);
    engine::log::Info("IDFA AuthorizationStatus: " + std::string(engine::EnumName(status)));
    if (!m_analytics)
        return;
    // RESTRICTED and NOT_DETERMINED are logged above but send no event.
    if (status == Status::DENIED)
        m_analytics->SendEvent("popup_idfa_deny", m_analyticsParams, true);
    else if (status == Status::AUTHORIZED)
        m_analytics->SendEvent("popup_idfa_allow", m_analyticsParams, true);
}

}  // namespace Zemra::Modules::Idfa
