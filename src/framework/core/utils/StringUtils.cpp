/*
 * Turns numbers into short text and cuts or rewrites strings. The ToFormatedValue overloads all
 * end in the 64-bit one, which tries the M and K forms and falls back to the full digits; those
 * forms get their decimals from FormatTwoDecimals. The prefix and suffix helpers share one
 * comparison, and case is judged for the letters A to Z alone, so other bytes pass unchanged.
 */
#include "framework/core/utils/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zemra::Core {

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
bool EqualChars(char a, char b, StringComparison comparison) {
    return comparison == StringComparison::OrdinalIgnoreCase ? ToLower(a) == ToLower(b) : a == b;
}
bool SameText(std::string_view a, std::string_view b, StringComparison comparison) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return EqualChars(x, y, comparison); });
}

// Formats with the value's magnitude in `unit` steps, as the K and M forms need.
std::string Scaled(float x) {
    // Millions are tried first, since 2500000 also passes the thousands test and would read
    // "2500.00K".
    if (x / static_cast<float>(StringUtils::C_MILLION) >= 1)
        return StringUtils::FormatTwoDecimals(x / static_cast<float>(StringUtils::C_MILLION)) + "M";
    if (x / static_cast<float>(StringUtils::C_THOUSAND) >= 1)
        return StringUtils::FormatTwoDecimals(x / static_cast<float>(StringUtils::C_THOUSAND)) + "K";
    // Anything under 1000, negatives included, gives an empty string, which tells the caller to
    // print the number in full.
    return {};
}

}  // namespace

std::string StringUtils::FormatTwoDecimals(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // The exact decimal expansion of the double, then rounded by hand: halves go away from zero.
    char buffer[512];
    // The sign is dropped here and put back at the end. The longest double has 309 whole digits,
    // so with the point and 60 decimals it fits the buffer. Working from the stored value means
    // 1.005, held as 1.00499..., gives "1.00", while 0.125 gives "0.13".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 60);
    if (ec != std::errc())
        return "0.00";
    std::string digits(buffer, end);
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    // The code below reads three decimals: two to keep and one to round by.
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
    std::string kept = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5') {
        // The digits are held without the point, so a carry runs from the decimals straight into
        // the whole part. 9.996 keeps "999" and rounds up: the nines become "000", a 1 goes in
        // front, and "1000" reads "10.00".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    std::string out = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    // A value that rounds to nothing gets no minus: -0.001 gives "0.00".
    const bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
    if (value < 0 && !zero)
        out.insert(out.begin(), '-');
    return out;
}

std::string StringUtils::ToFormatedValue(int32_t value) {
    return ToFormatedValue(static_cast<int64_t>(value));
}

std::string StringUtils::ToFormatedValue(int64_t value) {
    std::string scaled = Scaled(static_cast<float>(value));
    return scaled.empty() ? std::to_string(value) : scaled;
}

std::string StringUtils::ToFormatedValue(double value) {
    // Cut toward zero; values beyond the 64-bit range keep the nearest end of it.
    int64_t whole = 0;
    // Casting NaN or a value outside the 64-bit range is undefined, so these are settled first.
    // The upper bound is 2^63, one more than INT64_MAX, hence >= rather than >.
    if (std::isnan(value))
        whole = 0;
    else if (value >= 9.2233720368547758e18)
        whole = INT64_MAX;
    else if (value <= -9.2233720368547758e18)
        whole = INT64_MIN;
    else
        whole = static_cast<int64_t>(std::trunc(value));
    return ToFormatedValue(whole);
}

std::string StringUtils::ReplaceSubstr(std::string_view text, size_t startIndex, size_t endIndex,
                                       std::string_view newString) {
    // The start is clamped first because it is the lower bound for the end, and std::clamp needs
    // its bounds in order. An end before the start becomes the start, a plain insertion: "abcd"
    // with 3, 1 and "X" gives "abcXd".
    startIndex = std::min(startIndex, text.size());
    endIndex = std::clamp(endIndex, startIndex, text.size());
    std::string out(text.substr(0, startIndex));
    out += newString;
    out += text.substr(endIndex);
    return out;
}

std::string StringUtils::RemoveSuffix(std::string_view text, std::string_view suffix,
                                      StringComparison comparison) {
    // The length test must come first, or the subtraction would wrap round for a suffix longer
    // than the text.
    if (suffix.size() <= text.size() &&
        SameText(text.substr(text.size() - suffix.size()), suffix, comparison))
        return std::string(text.substr(0, text.size() - suffix.size()));
    return std::string(text);
}

std::string StringUtils::RemovePrefix(std::string_view text, std::string_view prefix,
                                      StringComparison comparison) {
    if (prefix.size() <= text.size() && SameText(text.substr(0, prefix.size()), prefix, comparison))
        return std::string(text.substr(prefix.size()));
    return std::string(text);
}

std::string StringUtils::PascalToKebabCase(std::string_view text) {
    if (text.empty())
        return {};
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A word starts at an upper-case letter (not the first character) that begins an upper-then-lower
        // pair or follows a lower-case letter.
        const bool startsPair = i + 1 < text.size() && IsLower(text[i + 1]);
        const bool followsLower = i > 0 && IsLower(text[i - 1]);
        if (i > 0 && IsUpper(c) && (startsPair || followsLower))
            out += '-';
        out += c;
    }
    const size_t first = out.find_first_not_of(" \t\r\n\f\v");
    // Text of nothing but blanks ends here; substr would throw if given npos as its start.
    if (first == std::string::npos)
        return {};
    const size_t last = out.find_last_not_of(" \t\r\n\f\v");
    out = out.substr(first, last - first + 1);
    std::transform(out.begin(), out.end(), out.begin(), ToLower);
    return out;
}

}  // namespace Zemra::Core
