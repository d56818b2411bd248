/*
 * Reads the system's calendar time and holds the one clock the process shares, which SetWallClock
 * can swap at run time.
 */
#include "services/common/WallClock.h"

#include <chrono>
#include <ctime>

namespace services {

namespace {
std::shared_ptr<const IWallClock>& Current() {
    static std::shared_ptr<const IWallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

int64_t SystemWallClock::UtcNowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemWallClock::UtcOffsetSeconds(int64_t utcMillis) const {
    // Whole seconds are enough for a zone lookup; the division drops the milliseconds, so 1999
    // becomes 1.
    const std::time_t seconds = static_cast<std::time_t>(utcMillis / 1000);
    std::tm local{};
    if (!::localtime_r(&seconds, &local))
        return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

// The reference is to the clock held now, so fetch it anew for each use: a later SetWallClock may
// destroy that clock.
const IWallClock& WallClock() {
    return *Current();
}

void SetWallClock(std::shared_ptr<const IWallClock> clock) {
    Current() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

}  // namespace services
