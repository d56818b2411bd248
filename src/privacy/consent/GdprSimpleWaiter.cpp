/*
 * Holds start-up until the question of consent is settled. Execute either completes at once or
 * hands over to PrivacyPolicyManager, whose closed event then leads back to OnGdprPopupClosed and
 * completes the waiter. Inject has to run first, since it supplies the manager and the optional
 * geo service.
 */
#include "privacy/consent/GdprSimpleWaiter.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

void GdprSimpleWaiter::Inject(engine::di::Container& container) {
    AbstractWaiter::Inject(container);
    m_privacyPolicyManager = container.Resolve<PrivacyPolicyManager>();
    // Without the geo module the location is unknown: only the offline case asks.
    m_ipApiService = container.TryResolve<Modules::IpApi::IpApiService>();
}

bool GdprSimpleWaiter::HasInternet() const {
    if (m_ipApiService)
        return m_ipApiService->HasInternet();
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform && platform->GetReachability().HasInternet();
}

void GdprSimpleWaiter::Execute() {
    // With no manager there is nobody to ask, so the waiter completes instead of blocking
    // start-up.
    if (!m_privacyPolicyManager) {
        Complete(true);
        return;
    }
    m_closed.Disconnect();
    // Subscribing comes before TryShowGdprPopup because the manager raises the event inside that
    // call when consent was already given; a later subscription would miss it and start-up would
    // wait on.
    m_closed = m_privacyPolicyManager->GdprPopupClosedEvent.Subscribe([this] { OnGdprPopupClosed(); });
    if (!HasInternet()) {
        engine::log::Info("GdprSimpleWaiter: no network; consent is asked");
        m_privacyPolicyManager->TryShowGdprPopup("no_internet", true);
        return;
    }
    const Modules::IpApi::GeoData geo =
        m_ipApiService ? m_ipApiService->GetGeoData() : Modules::IpApi::GeoData{};
    // IsInited is tested first, so an unknown location takes this branch whatever its region
    // checks would say.
    if (!geo.IsInited || (!geo.InEu() && !geo.InCalifornia())) {
        engine::log::Info(std::string("GdprSimpleWaiter: consent is not asked (") +
                          (geo.IsInited ? "outside the consent regions" : "the location is unknown") + ")");
        m_closed.Disconnect();
        m_privacyPolicyManager->MarkNotRequired();
        Complete(true);
        return;
    }
    engine::log::Info("GdprSimpleWaiter: consent is asked (" + geo.ToString() + ")");
    m_privacyPolicyManager->TryShowGdprPopup(geo.Country, true);
}

void GdprSimpleWaiter::OnGdprPopupClosed() {
    m_closed.Disconnect();
    // Guards against completing the waiter a second time.
    if (!IsCompleted())
        Complete(true);
}

}  // namespace Zemra::Core::Utils::PrivacyPolicy
