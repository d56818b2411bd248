#pragma once
// Calendar moments and their ISO 8601 text ("2024-05-01T10:00:00Z", "2024-05-01T12:00:00.250+02:00"), the
// form the analytics records and the journals store dates in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Milliseconds from 1970-01-01 to 0001-01-01T00:00:00, the zero date of a record that was never set.
inline constexpr int64_t kZeroDateMillis = -62135596800000LL;

// A moment, and the zone it was read in: UTC (written with "Z") or a local zone of some offset.
struct CalendarMoment {
    int64_t utcMillis = kZeroDateMillis;
    int32_t offsetSeconds = 0;
    bool isUtc = true;

    // The wall-clock reading in its own zone, as milliseconds of a UTC-like timeline.
    int64_t LocalMillis() const { return utcMillis + int64_t{offsetSeconds} * 1000; }
    bool IsZero() const { return utcMillis == kZeroDateMillis; }

    // Now, from WallClock().
    static CalendarMoment UtcNow();
    static CalendarMoment LocalNow();
    // The same moment moved by whole seconds (the zone stays).
    CalendarMoment PlusSeconds(int64_t seconds) const;

    friend bool operator==(const CalendarMoment&, const CalendarMoment&) = default;
};

// The fields of a wall-clock reading (milliseconds on a UTC-like timeline).
struct CivilTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfYear = 1;  // 1..366
};
CivilTime ToCivil(int64_t millis);
// Milliseconds of the given fields; the fields are taken as they are (no range checks).
int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                  int millisecond = 0);

// "YYYY-MM-DDTHH:MM:SS", ".fff" when there are milliseconds, then "Z" or "+HH:MM".
std::string FormatIso8601(const CalendarMoment& moment);
// The text above, with 1 to 7 digits of fraction (cut to milliseconds) and an optional zone (none reads
// as UTC). Years 1 to 9999, fields in their ranges, offsets within 14 hours; anything else gives nothing.
std::optional<CalendarMoment> ParseIso8601(std::string_view text);

}  // namespace services
