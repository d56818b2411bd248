/*
 * Reads the settings on each call and keeps no copy, using the record's address when the URL
 * setting is empty.
 */
#include "privacy/geo/IpApiConfig.h"

#include "engine/platform/Settings.h"

namespace Zemra::Modules::IpApi {

std::string IpApiConfig::URL() const {
    const std::string configured = engine::GlobalSettings().GetString(URL_SETTING);
    return configured.empty() ? m_url : configured;
}

double IpApiConfig::TimeoutSeconds() const {
    return engine::GlobalSettings().GetDouble(TIMEOUT_SETTING, DEFAULT_TIMEOUT_SECONDS);
}

}  // namespace Zemra::Modules::IpApi
