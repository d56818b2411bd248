#pragma once
// The game's country check: does the ad service's vendor-configuration reply say the request comes from
// the European Economic Area (or an unknown place)? A pure function, text in, answer out.
//
// The marker `is_request_in_eea_or_unknown":` is looked for in the text. Absent: true. Present: the text
// after it, with leading white space dropped, gives false only when it starts with "false".

#include <string_view>

namespace game {

inline constexpr std::string_view VENDOR_CONFIG_PREFIX = "is_request_in_eea_or_unknown\":";

bool IsRequestInEeaOrUnknown(std::string_view reply);

}  // namespace game
