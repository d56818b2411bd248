/*
 * Searches the raw reply text for one marker instead of parsing it, and answers true unless the
 * value after the marker begins with "false".
 */
#include "privacy/consent/VendorConfigReply.h"

namespace game {

bool IsRequestInEeaOrUnknown(std::string_view reply) {
    const size_t at = reply.find(VENDOR_CONFIG_PREFIX);
    if (at == std::string_view::npos)
        return true;
    std::string_view rest = reply.substr(at + VENDOR_CONFIG_PREFIX.size());
    const size_t value = rest.find_first_not_of(" \t\r\n\f\v");
    if (value == std::string_view::npos)
        return true;
    return rest.substr(value).rfind("false", 0) != 0;
}

}  // namespace game
