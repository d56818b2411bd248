#pragma once
// Outside text (a server's reply, an SDK's message) made fit for one log line: cut to `maxChars`
// (marked with "..." and the full length), with quotes, backslashes and control characters escaped so it
// can neither break the line nor pose as another entry.

#include <string>
#include <string_view>

namespace engine {

std::string EscapeForLog(std::string_view text, size_t maxChars = 200);

}  // namespace engine
