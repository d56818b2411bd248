#pragma once
// Every setting the program reads, in one list: `--set` of a key not in it is refused, and a test checks
// that docs/platform.md names exactly these keys and assets/settings.example.json none other. An entry
// "name.*" admits a family of keys that a module builds from its own fields.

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
