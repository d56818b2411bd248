#pragma once
// Small device facts: which platform the code should behave as, and whether the network is reachable.
// Both come from the settings so that phone-only branches and offline runs can be tested here.
//   "platform": "linux" (default), "android" or "ios"
//   "network.reachability": "wifi" (default, local area), "carrier" or "none"

#include <optional>
#include <string_view>

namespace engine {

class Settings;

enum class PlatformId { Linux, Android, Ios };
std::string_view ToString(PlatformId id);
std::optional<PlatformId> ParsePlatformId(std::string_view text);
// The "platform" setting; an unknown name is logged and read as linux.
PlatformId PlatformFromSettings(const Settings& settings);

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };
std::string_view ToString(NetworkReachability reachability);

class Reachability {
public:
    Reachability() = default;
    explicit Reachability(const Settings& settings);

    NetworkReachability Current() const { return current_; }
    bool HasInternet() const { return current_ != NetworkReachability::NotReachable; }
    // Tests and tools switch the network on and off here.
    void Set(NetworkReachability reachability) { current_ = reachability; }

private:
    NetworkReachability current_ = NetworkReachability::ViaLocalArea;
};

}  // namespace engine
