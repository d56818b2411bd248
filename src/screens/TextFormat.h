#pragma once
// How the screens write numbers: a float in its shortest round-trip decimal form (87.5, 100, 12.5), and
// a pattern's "{0}" (and "{1}") filled with values.

#include <string>
#include <string_view>

namespace game {

std::string ShortestText(float value);
// `pattern` with every "{0}" replaced by `first` and every "{1}" by `second`.
std::string FormatText(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace game
