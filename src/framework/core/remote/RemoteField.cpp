/*
 * Turns remote text into typed config members and members back into text. RemoteConfigAsset asks
 * the asset for its marked fields on every call, then either prints each entry or hands the text
 * to the one whose name matches. That entry calls the TryParse overload for the member's type:
 * RemoteField goes by strict JSON, while RemoteFloatField sends floats and doubles through
 * ParseAnyNumber. A parser that returns false has not written its output.
 */
#include "framework/core/remote/RemoteField.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Zemra::Core {

namespace {

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    // With exceptions turned off, bad text comes back as a discarded value, which becomes nullopt.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

// Takes only JSON integers: 5 is read, but 5.0 and 5e0 are floating-point to the JSON library and
// are refused. A value outside the target type is refused and not cut down, such as 3000000000 for
// an int32_t.
template <typename I>
bool ParseInteger(std::string_view text, I& out) {
    auto doc = ParseJson(text);
    if (!doc)
        return false;
    if (doc->is_number_integer()) {
        const auto wide = doc->get<int64_t>();
        if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max())
            return false;
        out = static_cast<I>(wide);
        return true;
    }
    if (doc->is_number_unsigned()) {
        const auto wide = doc->get<uint64_t>();
        if (wide > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return false;
        out = static_cast<I>(wide);
        return true;
    }
    return false;
}

// A number in any invariant style.
bool ParseAnyNumber(std::string_view text, double& out) {
    // Worked example: "(1,234.5)" loses its parentheses and sets negative, the comma is dropped,
    // and the result is -1234.5.
    std::string_view t = Trim(text);
    bool negative = false;
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = Trim(t.substr(1, t.size() - 2));
    }
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        // Signs combine by flipping, so "(-5)" gives 5. Only one sign is taken off, leading or
        // trailing: "5-" gives -5, while "-5-" keeps its last sign and is refused below.
        negative = negative != (t.front() == '-');
        t = Trim(t.substr(1));
    } else if (!t.empty() && (t.back() == '+' || t.back() == '-')) {
        negative = negative != (t.back() == '-');
        t = Trim(t.substr(0, t.size() - 1));
    }
    std::string digits;
    bool seenPoint = false;
    for (char c : t) {
        // Commas are dropped wherever they stand before the point, without checking groups of
        // three, so "0,5" reads as 5. After the point they stay, and from_chars then stops early:
        // "1.234,5" is refused.
        if (c == ',' && !seenPoint)
            continue;  // thousands separator
        if (c == '.')
            seenPoint = true;
        digits += c;
    }
    // from_chars accepts a minus of its own, so without this test "--5" would pass as a number.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-')
        return false;
    double value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // The whole text must be used up, so "12px" fails. from_chars also reads "inf" and "nan",
    // which the finite test turns away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool RemoteField::TryParse(std::string_view text, bool& out) const {
    auto doc = ParseJson(text);
    if (!doc || !doc->is_boolean())
        return false;
    out = doc->get<bool>();
    return true;
}

bool RemoteField::TryParse(std::string_view text, int32_t& out) const {
    return ParseInteger(text, out);
}

bool RemoteField::TryParse(std::string_view text, int64_t& out) const {
    return ParseInteger(text, out);
}

bool RemoteField::TryParse(std::string_view text, float& out) const {
    double wide = 0;
    // Goes through the virtual double overload, then checks the range, since converting a double
    // beyond float's range is undefined; 1e39 is refused.
    if (!TryParse(text, wide) || std::fabs(wide) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(wide);
    return true;
}

bool RemoteField::TryParse(std::string_view text, double& out) const {
    auto doc = ParseJson(text);
    if (!doc || !doc->is_number())
        return false;
    out = doc->get<double>();
    return true;
}

bool RemoteField::TryParse(std::string_view text, std::string& out) const {
    auto doc = ParseJson(text);
    if (doc && doc->is_string()) {
        out = doc->get<std::string>();
        return true;
    }
    // Text that is not JSON at all is kept as it stands: hello stays hello, "hello" in quotes
    // loses them, and 42 or true is refused. Empty text is not JSON either, so it gives an empty
    // string.
    if (doc && !doc->is_string())
        return false;  // a number, a bool, a list: not a text
    out = std::string(text);
    return true;
}

bool RemoteFloatField::TryParse(std::string_view text, float& out) const {
    double wide = 0;
    // Picks this class's double overload, so a float takes the same loose number styles. Integers,
    // bools and texts still use the base's JSON rules.
    if (!TryParse(text, wide) || std::fabs(wide) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(wide);
    return true;
}

bool RemoteFloatField::TryParse(std::string_view text, double& out) const {
    return ParseAnyNumber(text, out);
}

std::string RemoteValueJson(bool value) {
    return value ? "true" : "false";
}
std::string RemoteValueJson(int32_t value) {
    return std::to_string(value);
}
std::string RemoteValueJson(int64_t value) {
    return std::to_string(value);
}
std::string RemoteValueJson(float value) {
    // The JSON library stores the float as a double, so 0.1f prints as 0.10000000149011612.
    return nlohmann::json(value).dump();
}
std::string RemoteValueJson(double value) {
    return nlohmann::json(value).dump();
}
std::string RemoteValueJson(const std::string& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RemoteConfigAsset::GetConfigJson() {
    // The entries hold references to this asset's members, so the list is built afresh and dropped
    // before the call returns.
    RemoteFieldList fields;
    RemoteFields(fields);
    std::string out;
    for (const auto& entry : fields.Entries())
        out += entry.attribute->RemoteName() + " - " + entry.json() + " \n";
    return out;
}

bool RemoteConfigAsset::SetJsonToConfig(std::string_view fieldName, std::string_view value) {
    RemoteFieldList fields;
    RemoteFields(fields);
    for (const auto& entry : fields.Entries()) {
        // The name must match exactly, and the first match decides: a second field with the same
        // name would not be reached.
        if (entry.attribute->RemoteName() == fieldName)
            return entry.set(value);
    }
    return false;
}

}  // namespace Zemra::Core
