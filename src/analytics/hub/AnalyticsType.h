#pragma once
// Which analytics services an event goes to (a bit set), and the user's consent for sharing analytics data.

#include <cstdint>
#include <string_view>

namespace Zemra::Core::Analytics {

enum class AnalyticsType : int32_t {
    None = 0,
    Facebook = 1,
    AppMetrica = 2,
    // No back end exists for it: an event routed only here reaches nobody.
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    // User-acquisition events: Firebase + Appsflyer, in effect AppsFlyer only.
    UA = 12,
    // Facebook + AppMetrica + Amplitude.
    Default = 19,
    All = 31,
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// True when every bit of `flag` is in `set` (and `flag` has one).
constexpr bool HasFlag(AnalyticsType set, AnalyticsType flag) {
    const int32_t bits = static_cast<int32_t>(flag);
    return bits != 0 && (static_cast<int32_t>(set) & bits) == bits;
}
// "facebook", "appmetrica", "firebase", "appsflyer", "amplitude" for the single flags; empty otherwise.
std::string_view LowerName(AnalyticsType single);

// The consent state for sharing analytics data.
enum class AnalyticsStatus : int32_t { Enabled = 0, Disabled = 1, Awaiting = 2 };

// Only Disabled counts as not enabled: Awaiting sends like Enabled.
constexpr bool IsEnabled(AnalyticsStatus status) {
    return status != AnalyticsStatus::Disabled;
}
std::string_view ToString(AnalyticsStatus status);

}  // namespace Zemra::Core::Analytics
