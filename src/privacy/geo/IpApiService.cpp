/*
 * Asks the geo service for the location over HTTP and keeps the last good answer in m_geoData.
 * GeoDataRequest starts the lookup and Finish ends it; a given response is called on success and
 * failure alike, so a waiting caller is not left hanging by a failed lookup.
 */
#include "privacy/geo/IpApiService.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "privacy/common/ServiceAddress.h"
#include "privacy/geo/GeoReply.h"

namespace Zemra::Modules::IpApi {

IpApiService::~IpApiService() {
    // The completion callback captures this, so a running request must not outlive the service.
    if (m_request)
        m_request->Cancel();
}

void IpApiService::Inject(engine::di::Container& container) {
    m_config = container.TryResolve<IpApiConfig>();
}

bool IpApiService::HasInternet() const {
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform && platform->GetReachability().HasInternet();
}

void IpApiService::GeoDataRequest(Response response) {
    engine::Platform* platform = engine::Platform::TryCurrent();
    const Privacy::ServiceAddress address = Privacy::CheckServiceUrl(m_config ? m_config->URL() : "");
    if (!platform || !address.Usable()) {
        engine::log::Info("IpApiService: no geo lookup: " +
                          (platform ? address.refusal : std::string("there is no platform")));
        // Called before GeoDataRequest returns, so callers must be ready for the answer at once.
        if (response)
            response(m_geoData);
        return;
    }
    const double timeout = m_config->TimeoutSeconds();
    m_request =
        platform->GetHttp().Get(address.url, Privacy::ServiceRequestOptions(timeout),
                                [this, response = std::move(response)](const engine::HttpRequest& request) {
                                    Finish(request, response);
                                });
}

void IpApiService::Finish(const engine::HttpRequest& request, const Response& response) {
    // Cleared before the response runs, because a response that starts another lookup stores its
    // new request here.
    m_request.reset();
    if (request.Ok()) {
        GeoReply reply = ParseGeoReply(request.Body());
        if (reply.data) {
            m_geoData = std::move(*reply.data);
            engine::log::Info("IpApiService: " + m_geoData.ToString());
            if (response)
                response(m_geoData);
            engine::log::Debug("Received: " + engine::EscapeForLog(request.Body()));
            return;
        }
        engine::log::Info("IpApiService: geo lookup failed: " + reply.error);
    } else {
        std::string why(engine::ToString(request.Outcome()));
        if (request.Outcome() == engine::HttpOutcome::ProtocolError)
            why += " (HTTP " + std::to_string(request.Status()) + ")";
        engine::log::Info("IpApiService: geo lookup failed: " + why);
    }
    // A failure leaves m_geoData as it was: the result of an earlier successful lookup, or a
    // record with IsInited false when there was none.
    if (response)
        response(m_geoData);
}

}  // namespace Zemra::Modules::IpApi
