/*
 * Turns floats and patterns into label text without using the locale. A pattern is read once from
 * left to right, so inserted values are not searched for placeholders themselves.
 */
#include "screens/TextFormat.h"

#include <charconv>
#include <cmath>

namespace game {

std::string ShortestText(float value) {
    if (std::isnan(value))
        return "NaN";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

std::string FormatText(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string out;
    out.reserve(pattern.size() + first.size() + second.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 3, "{0}") == 0) {
            out += first;
            // Two here and one from the loop step past the three-character placeholder.
            i += 2;
        } else if (pattern.compare(i, 3, "{1}") == 0) {
            out += second;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace game
