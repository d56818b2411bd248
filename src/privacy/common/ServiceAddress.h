#pragma once
// Where the privacy services are asked, and for how long. The geo service and the vendor-configuration
// endpoint are reached over https only; plain http is accepted for loopback addresses (local test
// servers). Each address and its total timeout come from the settings file, so no host is built in.

#include <string>
#include <string_view>

#include "engine/platform/Http.h"

namespace Zemra::Privacy {

struct ServiceAddress {
    std::string url;      // empty when there is none to ask
    std::string refusal;  // why not, for the log (empty when the address is fine)
    bool Usable() const { return !url.empty(); }
};

// `configured` if it is https or loopback http; otherwise an empty address and the reason.
ServiceAddress CheckServiceUrl(std::string_view configured);

// Request options for one privacy call: the total timeout `seconds` (at least 0.05 s), the platform's
// connect timeout cut to it, a small body limit.
engine::HttpOptions ServiceRequestOptions(double seconds);

}  // namespace Zemra::Privacy
