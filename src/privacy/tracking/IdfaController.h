#pragma once
// The tracking-authorisation step of start-up (iOS): Completed turns true when ShowRequest runs, so the
// waiter lets start-up go on in the same frame. On iOS the system prompt is then raised once per install
// ("IDFA_REQUEST_SHOWED"), and its answer, whenever it comes, is logged and reported to analytics
// ("popup_idfa_allow" / "popup_idfa_deny" with "popup_type" = "native").

#include <memory>

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/reactive/Observable.h"
#include "privacy/common/PrivacyAnalytics.h"
#include "privacy/tracking/AppTrackingTransparency.h"

namespace Zemra::Modules::Idfa {

class IdfaController {
public:
    static constexpr const char* MIN_IOS_VERSION = "14.5";
    static constexpr const char* SHOWED_KEY = "IDFA_REQUEST_SHOWED";

    IdfaController();
    ~IdfaController();
    IdfaController(const IdfaController&) = delete;
    IdfaController& operator=(const IdfaController&) = delete;

    void Inject(engine::di::Container& container);
    void SetAnalytics(std::shared_ptr<Privacy::IPrivacyAnalytics> analytics) {
        m_analytics = std::move(analytics);
    }

    engine::ReactiveProperty<bool> Completed{false};

    bool IsRequestShowed() const;
    void SetIsRequestShowed(bool showed);

    void ShowRequest();
    // The system has a prompt to raise: the running platform is iOS (whose stand-in is always at least
    // MIN_IOS_VERSION).
    bool CheckIOSVersion() const;
    void OnAuthorizationRequestDone(AppTrackingTransparency::AuthorizationStatus status);

private:
    std::shared_ptr<Privacy::IPrivacyAnalytics> m_analytics;
    const Privacy::EventParams m_analyticsParams;
    engine::Connection m_requestDone;
};

}  // namespace Zemra::Modules::Idfa
