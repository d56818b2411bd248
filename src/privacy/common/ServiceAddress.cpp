/*
 * Decides whether a configured service address may be used and builds the request options for
 * calling it. Both functions are independent of each other and report through their return values,
 * so a refused address comes back as text to log.
 */
#include "privacy/common/ServiceAddress.h"

#include <algorithm>

#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"

namespace Zemra::Privacy {

ServiceAddress CheckServiceUrl(std::string_view configured) {
    ServiceAddress address;
    if (configured.empty()) {
        address.refusal = "no address is configured";
    } else if (!engine::IsHttpsOrLoopbackUrl(configured)) {
        address.refusal = "'" + engine::EscapeForLog(configured, 80) +
                          "' is refused: only https (or http to a loopback address) is used";
    } else {
        address.url = std::string(configured);
    }
    return address;
}

engine::HttpOptions ServiceRequestOptions(double seconds) {
    engine::HttpOptions options;
    // Without a current platform the options keep their own default values.
    if (engine::Platform* platform = engine::Platform::TryCurrent())
        options = platform->GetHttp().Defaults();
    // Zero or negative seconds become 0.05, and the connect timeout is then cut to the same 0.05
    // so that it cannot outlast the whole request.
    options.totalTimeoutSeconds = std::max(0.05, seconds);
    options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, options.totalTimeoutSeconds);
    options.expectJson = false;
    // 64 << 10 is 65536 bytes.
    options.maxBodyBytes = 64u << 10;
    options.maxRedirects = 2;
    return options;
}

}  // namespace Zemra::Privacy
