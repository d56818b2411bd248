#pragma once
// A cheap scan run before parsing outside JSON (replies, data files): the parser recurses once per nesting
// level, so a reply of a hundred thousand '[' would use up the stack. Brackets inside strings do not count.

#include <string_view>

namespace services {

constexpr int MAX_REPLY_NESTING = 64;

bool NestsDeeperThan(std::string_view json, int limit);

}  // namespace services
