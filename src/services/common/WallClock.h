#pragma once
// The calendar time of the device: UTC now and the local time zone's offset. The engine's clocks measure
// time since start; what counts days, sessions and retention is the calendar, so it gets its own clock,
// which tests and tools replace (SetWallClock) to stand at any moment of any day.

#include <cstdint>
#include <memory>

namespace services {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual int64_t UtcNowMillis() const = 0;
    // Seconds to add to a UTC moment to get the local wall time at that moment.
    virtual int32_t UtcOffsetSeconds(int64_t utcMillis) const = 0;
};

// The system clock and the process's time zone (TZ).
class SystemWallClock final : public IWallClock {
public:
    int64_t UtcNowMillis() const override;
    int32_t UtcOffsetSeconds(int64_t utcMillis) const override;
};

// A clock that stands still until moved, in a zone of fixed offset.
class FixedWallClock final : public IWallClock {
public:
    explicit FixedWallClock(int64_t utcMillis = 0, int32_t offsetSeconds = 0)
        : m_now(utcMillis), m_offset(offsetSeconds) {}
    int64_t UtcNowMillis() const override { return m_now; }
    int32_t UtcOffsetSeconds(int64_t) const override { return m_offset; }
    void Set(int64_t utcMillis) { m_now = utcMillis; }
    void AdvanceSeconds(int64_t seconds) { m_now += seconds * 1000; }
    void SetOffset(int32_t offsetSeconds) { m_offset = offsetSeconds; }

private:
    int64_t m_now;
    int32_t m_offset;
};

// The process-wide clock (the system one unless replaced). Null restores the system clock.
const IWallClock& WallClock();
void SetWallClock(std::shared_ptr<const IWallClock> clock);

}  // namespace services
