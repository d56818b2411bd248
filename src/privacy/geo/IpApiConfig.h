#pragma once
// Where the geo service is: the data record's m_url, overridden by the "geo.url" setting; the lookup's
// total timeout from "geo.timeout" (seconds, default 10).

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ClassName.h"
#include "engine/core/FieldVisitor.h"

namespace Zemra::Modules::IpApi {

class IpApiConfig : public engine::Asset {
    TITAN_CLASS(IpApiConfig)
public:
    static constexpr const char* URL_SETTING = "geo.url";
    static constexpr const char* TIMEOUT_SETTING = "geo.timeout";
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10;

    void Fields(engine::FieldVisitor& f) override { f.Field("m_url", m_url); }

    // The setting when it is set, else the record's address (empty: there is no geo service to ask).
    std::string URL() const;
    double TimeoutSeconds() const;
    void SetUrl(std::string url) { m_url = std::move(url); }

private:
    std::string m_url;
};

}  // namespace Zemra::Modules::IpApi
