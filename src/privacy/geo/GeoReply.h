#pragma once
// The geo service's reply read into a GeoData: a pure function (text in, result out), so it can be fuzzed
// and tested without a server.
//
// The reply must be one JSON object; anything else (HTML, an empty body, "null", an array, a number) is a
// failed lookup. Its members "country", "dialogType" and "minAge" are matched without regard to letter
// case (an exact spelling wins over another casing of the same name); a string is taken as it is, a
// number as its decimal text, anything else (null, an object, a list) as empty. Other members are
// ignored. A parsed reply has IsInited set, whatever the reply said about it.

#include <optional>
#include <string>
#include <string_view>

#include "privacy/geo/GeoData.h"

namespace Zemra::Modules::IpApi {

struct GeoReply {
    std::optional<GeoData> data;  // empty when the reply is not a JSON object
    std::string error;            // why not, for the log (never the reply's text)
};

GeoReply ParseGeoReply(std::string_view text);

}  // namespace Zemra::Modules::IpApi
