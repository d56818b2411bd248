#pragma once
// Every setting the program reads, in one list: `--set` of a key not in it is refused, and a test checks
// that assets/settings.example.json and docs/platform.md name exactly these keys.

#include <span>
#include <string_view>

namespace app {

struct SettingKey {
    std::string_view key;
    std::string_view meaning;
};

std::span<const SettingKey> KnownSettingKeys();
bool IsKnownSettingKey(std::string_view key);

}  // namespace app
