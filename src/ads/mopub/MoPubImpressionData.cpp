/*
 * Turns the SDK's impression text into a checked record, or into a reason why it cannot be used.
 * The checks run from cheap to specific: size, JSON form, the text members, the priority and last
 * the revenue. The first failure ends the read, so a caller never receives a half-filled record.
 */
#include "ads/mopub/MoPubImpressionData.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace Zemra::Ads::Mopub {

namespace {

// In bytes: a text of exactly 65536 is still accepted, one of 65537 is not.
constexpr size_t kMaxImpressionText = 64 * 1024;

using Json = nlohmann::json;

}  // namespace

std::string MoPubImpressionData::ToString() const {
    std::ostringstream out;
    // The values are written as they are, without quotes or escapes, so the result is for people
    // to read and cannot be parsed back reliably.
    out << "[MoPubImpressionData id=" << id << " adunit_id=" << adunit_id << " adunit_name=" << adunit_name
        << " adunit_format=" << adunit_format << " adgroup_id=" << adgroup_id
        << " adgroup_name=" << adgroup_name << " adgroup_type=" << adgroup_type << " currency=" << currency
        << " country=" << country << " app_version=" << app_version
        << " adgroup_priority=" << adgroup_priority << " publisher_revenue=" << publisher_revenue
        << " network_name=" << network_name << " network_placement_id=" << network_placement_id
        << " precision=" << precision << "]";
    return out.str();
}

std::optional<MoPubImpressionData> ReadMoPubImpressionData(std::string_view json, std::string* error) {
    // Callers may pass no error string, so the reason is stored only when there is a place for it.
    auto fail = [error](std::string why) -> std::optional<MoPubImpressionData> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parsing work or memory.
    if (json.size() > kMaxImpressionText)
        return fail("the impression is larger than 64 KiB");
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches. No try block is needed here.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("the impression is not a JSON object");

    MoPubImpressionData data;
    // Pairs each JSON name with the field it fills. The pointers lead into the local `data`, so
    // the table must not outlive it. A new text member needs a line here as well as a field.
    const std::pair<const char*, std::string*> texts[] = {
        {"id", &data.id},
        {"adunit_id", &data.adunit_id},
        {"adunit_name", &data.adunit_name},
        {"adunit_format", &data.adunit_format},
        {"adgroup_id", &data.adgroup_id},
        {"adgroup_name", &data.adgroup_name},
        {"adgroup_type", &data.adgroup_type},
        {"currency", &data.currency},
        {"country", &data.country},
        {"app_version", &data.app_version},
        {"network_name", &data.network_name},
        {"network_placement_id", &data.network_placement_id},
        {"precision", &data.precision},
    };
    // Absent and null members leave the field empty, but a wrong type rejects the whole
    // impression: "currency": 5 fails with "currency" is not a text.
    for (const auto& [name, out] : texts) {
        const auto member = doc.find(name);
        if (member == doc.end() || member->is_null())
            continue;
        if (!member->is_string())
            return fail(std::string("\"") + name + "\" is not a text");
        *out = member->get<std::string>();
    }

    if (const auto priority = doc.find("adgroup_priority"); priority != doc.end() && !priority->is_null()) {
        // The parser stores 12 as unsigned and -3 as signed, so each is compared in its own type.
        // Read as signed, 18446744073709551615 would turn into -1 and pass. 2147483648 is too
        // large for an int, and 1.0 fails because it is a floating-point number.
        const bool fits =
            priority->is_number_unsigned()
                ? priority->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : priority->is_number_integer() &&
                      priority->get<int64_t>() >= std::numeric_limits<int>::min() &&
                      priority->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits)
            return fail("\"adgroup_priority\" is not a whole number");
        data.adgroup_priority = priority->is_number_unsigned() ? static_cast<int>(priority->get<uint64_t>())
                                                               : static_cast<int>(priority->get<int64_t>());
    }

    const auto revenue = doc.find("publisher_revenue");
    if (revenue == doc.end() || revenue->is_null())
        return fail("\"publisher_revenue\" is missing");
    // Whole numbers count too: 2 is read as 2.0.
    if (!revenue->is_number())
        return fail("\"publisher_revenue\" is not a number");
    const double value = revenue->get<double>();
    // The range is tested as a double because converting a value beyond the float range is
    // undefined. For example, 1e39 is refused, as a float ends near 3.4e38. Negative values within
    // the range pass.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return fail("\"publisher_revenue\" is out of range");
    data.publisher_revenue = static_cast<float>(value);
    return data;
}

}  // namespace Zemra::Ads::Mopub
