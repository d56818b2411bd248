#pragma once
// An impression as the MoPub SDK reports it, read from its JSON text. The field names are the JSON member
// names.

#include <optional>
#include <string>
#include <string_view>

namespace Zemra::Ads::Mopub {

struct MoPubImpressionData {
    std::string id;
    std::string adunit_id;
    std::string adunit_name;
    std::string adunit_format;
    std::string adgroup_id;
    std::string adgroup_name;
    std::string adgroup_type;
    std::string currency;
    std::string country;
    std::string app_version;
    int adgroup_priority = 0;
    float publisher_revenue = 0;
    std::string network_name;
    std::string network_placement_id;
    std::string precision;

    // "[MoPubImpressionData id=... adunit_id=... ... precision=...]"
    std::string ToString() const;
};

// The impression reader, a pure function (text in, result out; a fuzz target calls it as is). Nothing,
// with `error` set, when the text is not a JSON object of at most 64 KiB, a member has the wrong type
// (null reads as absent), or "publisher_revenue" is missing: the revenue event must not report a
// revenue the network never gave. Other absent members read as empty or 0.
std::optional<MoPubImpressionData> ReadMoPubImpressionData(std::string_view json,
                                                           std::string* error = nullptr);

}  // namespace Zemra::Ads::Mopub
