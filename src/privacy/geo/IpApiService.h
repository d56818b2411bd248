#pragma once
// Asks the geo service once where the device is. The reply arrives on the main thread on a later frame
// (the platform's HTTP client is pumped once a frame) and replaces GeoData when it is a JSON object; a
// refused address, a connection error, an HTTP error status, a timeout or a reply that is not a JSON
// object leave GeoData as it was (not initialised), and the response gets that.
//
// The reply's text is logged only at debug level, shortened and escaped; the outcome at info level.

#include <functional>
#include <memory>

#include "engine/di/Container.h"
#include "engine/platform/Http.h"
#include "privacy/geo/GeoData.h"
#include "privacy/geo/IpApiConfig.h"

namespace Zemra::Modules::IpApi {

class IpApiService {
public:
    using Response = std::function<void(const GeoData&)>;

    IpApiService() = default;
    explicit IpApiService(std::shared_ptr<IpApiConfig> config) : m_config(std::move(config)) {}
    ~IpApiService();
    IpApiService(const IpApiService&) = delete;
    IpApiService& operator=(const IpApiService&) = delete;

    void Inject(engine::di::Container& container);

    // The platform reports the network as reachable (by any carrier).
    bool HasInternet() const;
    const GeoData& GetGeoData() const { return m_geoData; }
    void SetGeoData(GeoData data) { m_geoData = std::move(data); }

    // Starts the lookup; `response` runs once with the outcome (at once when nothing can be asked).
    void GeoDataRequest(Response response);

private:
    void Finish(const engine::HttpRequest& request, const Response& response);

    std::shared_ptr<IpApiConfig> m_config;
    GeoData m_geoData;
    engine::HttpRequestPtr m_request;
};

}  // namespace Zemra::Modules::IpApi
