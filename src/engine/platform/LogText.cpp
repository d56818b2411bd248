/*
 * Copies at most maxChars bytes of the text, escaping what would break a quoted log line, and
 * notes the full length when it had to cut.
 */
#include "engine/platform/LogText.h"

#include <cstdio>

namespace engine {

std::string EscapeForLog(std::string_view text, size_t maxChars) {
    std::string out;
    // The limit counts input bytes, so the result can be longer: the single byte 0x1b becomes the
    // four characters \x1b.
    const std::string_view shown = text.substr(0, maxChars);
    out.reserve(shown.size() + 16);
    for (char c : shown) {
        // Unsigned, so bytes from 0x80 up do not turn negative and pass for control characters
        // below; they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", u);
                    out += hex;
                } else {
                    out.push_back(c);
                }
        }
    }
    if (text.size() > maxChars)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
