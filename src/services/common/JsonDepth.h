#pragma once
// Outside JSON (replies, stored records) is refused when it nests deeper than this, before it is parsed:
// the parser recurses once per level, so a reply of a hundred thousand '[' would use up the stack.
// engine::JsonNestingDepth counts the levels without parsing.

#include "engine/platform/JsonDepth.h"

namespace services {

constexpr int MAX_REPLY_NESTING = 64;

}  // namespace services
