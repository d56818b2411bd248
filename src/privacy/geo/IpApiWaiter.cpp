/*
 * Resolves the geo service in Inject; Execute then completes with true, either at once or from the
 * lookup's callback, which captures this waiter.
 */
#include "privacy/geo/IpApiWaiter.h"

namespace Zemra::Modules::IpApi {

void IpApiWaiter::Inject(engine::di::Container& container) {
    AbstractWaiter::Inject(container);
    m_service = container.Resolve<IpApiService>();
}

void IpApiWaiter::Execute() {
    if (!m_service || !m_service->HasInternet()) {
        Complete(true);
        return;
    }
    m_service->GeoDataRequest([this](const GeoData&) { Complete(true); });
}

}  // namespace Zemra::Modules::IpApi
