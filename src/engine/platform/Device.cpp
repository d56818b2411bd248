/*
 * Turns settings text into enum values that other code can branch on, and turns such values back
 * into lower-case names. A setting that matches no known name does not fail the caller: it is
 * logged and a default is used. Reachability reads its setting once, in the constructor, so a
 * later change to the settings does not reach an object that already exists.
 */
#include "engine/platform/Device.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Settings.h"

namespace engine {

std::string_view ToString(PlatformId id) {
    switch (id) {
        case PlatformId::Linux:
            return "linux";
        case PlatformId::Android:
            return "android";
        case PlatformId::Ios:
            return "ios";
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return "linux";
}

// The match is exact, case included: "Linux" and empty text both give nullopt.
std::optional<PlatformId> ParsePlatformId(std::string_view text) {
    if (text == "linux")
        return PlatformId::Linux;
    if (text == "android")
        return PlatformId::Android;
    if (text == "ios")
        return PlatformId::Ios;
    return std::nullopt;
}

PlatformId PlatformFromSettings(const Settings& settings) {
    const std::string name = settings.GetString("platform", "linux");
    if (auto id = ParsePlatformId(name))
        return *id;
    log::Warning("Platform: unknown platform '" + EscapeForLog(name, 40) + "'; using linux");
    return PlatformId::Linux;
}

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "none";
        case NetworkReachability::ViaCarrier:
            return "carrier";
        case NetworkReachability::ViaLocalArea:
            return "wifi";
    }
    return "none";
}

Reachability::Reachability(const Settings& settings) {
    const std::string name = settings.GetString("network.reachability", "wifi");
    // "local" is accepted as a second spelling, but ToString gives back "wifi" for it.
    if (name == "wifi" || name == "local") {
        current_ = NetworkReachability::ViaLocalArea;
    } else if (name == "carrier") {
        current_ = NetworkReachability::ViaCarrier;
    } else if (name == "none") {
        current_ = NetworkReachability::NotReachable;
    } else {
        // current_ is not assigned here and so keeps its initial value, ViaLocalArea.
        log::Warning("Platform: unknown network.reachability '" + EscapeForLog(name, 40) + "'; using wifi");
    }
}

}  // namespace engine
