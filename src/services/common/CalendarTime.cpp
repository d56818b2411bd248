/*
 * Converts between milliseconds since 1970, calendar fields and ISO 8601 text. Both directions go
 * through day numbers: ToCivil splits a count into days and a rest, FromCivil puts them together
 * again. A CalendarMoment holds UTC milliseconds plus an offset; formatting adds the offset before
 * splitting, and parsing subtracts it after joining, so a moment keeps its instant whatever zone
 * it is written in.
 */
#include "services/common/CalendarTime.h"

#include <cstdio>
#include <cstdlib>

#include "services/common/WallClock.h"

namespace services {

namespace {

constexpr int64_t kMillisPerDay = 86400000LL;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian; Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day falls at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 from a negative year makes the
    // truncating division round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, era 4 gives
    // 584388 and doe is 135080, which sum to 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far in the era, so that dividing by 365 gives the year
    // within it, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index counted from March: 0 is March, 9 is December, 10 and 11 are January and
    // February of the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Rounds down where C++ division rounds towards zero. For -1 ms, plain division gives day 0; this
// gives day -1, leaving a rest of 86399999, which is 23:59:59.999 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Reads exactly `count` digits at `at`.
bool Digits(std::string_view text, size_t& at, size_t count, int& out) {
    // On failure neither `at` nor `out` is changed.
    if (at + count > text.size())
        return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

}  // namespace

CalendarMoment CalendarMoment::UtcNow() {
    return {WallClock().UtcNowMillis(), 0, true};
}

CalendarMoment CalendarMoment::LocalNow() {
    const int64_t now = WallClock().UtcNowMillis();
    // The offset is asked for the same instant that is stored, so the two agree even around a
    // clock change.
    return {now, WallClock().UtcOffsetSeconds(now), false};
}

CalendarMoment CalendarMoment::PlusSeconds(int64_t seconds) const {
    CalendarMoment moved = *this;
    moved.utcMillis += seconds * 1000;
    return moved;
}

CivilTime ToCivil(int64_t millis) {
    CivilTime t;
    const int64_t days = FloorDiv(millis, kMillisPerDay);
    int64_t rest = millis - days * kMillisPerDay;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    t.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    // Counted from 1 January of the same year, plus one so that this day is 1.
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    return t;
}

int64_t FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Days and time fields simply add up, so hour 24 gives midnight of the next day. The month
    // does not carry like that.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kMillisPerDay +
           int64_t{hour} * 3600000 + int64_t{minute} * 60000 + int64_t{second} * 1000 + millisecond;
}

std::string FormatIso8601(const CalendarMoment& moment) {
    // Splits the local reading, because the digits show local time and the suffix states its
    // offset.
    const CivilTime t = ToCivil(moment.LocalMillis());
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                          t.minute, t.second);
    if (t.millisecond != 0)
        n += std::snprintf(text + n, sizeof text - n, ".%03d", t.millisecond);
    if (moment.isUtc) {
        std::snprintf(text + n, sizeof text - n, "Z");
    } else {
        const int32_t offset = moment.offsetSeconds;
        // The sign is written separately, so the magnitude is split: -5400 seconds gives 90
        // minutes and "-01:30". Seconds within the offset are dropped.
        const int32_t minutes = std::abs(offset) / 60;
        std::snprintf(text + n, sizeof text - n, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60,
                      minutes % 60);
    }
    return text;
}

std::optional<CalendarMoment> ParseIso8601(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !Digits(text, at, 2, hour) || !Expect(text, at, ':') || !Digits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !Digits(text, at, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth is called, which keeps its table index in range.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        size_t digits = 0;
        int scale = 100;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // The first three digits weigh 100, 10 and 1, so ".25" gives 250 ms. Later digits are
            // counted for the length check but add nothing: ".1239" gives 123.
            if (digits < 3) {
                millisecond += (text[at] - '0') * scale;
                scale /= 10;
            }
            ++digits;
            ++at;
        }
        if (digits < 1 || digits > 7)
            return std::nullopt;
    }
    CalendarMoment moment;
    // Testing for the end of the text first also makes reading text[at] valid in the branches
    // below.
    if (at == text.size() || (text[at] == 'Z' && at + 1 == text.size())) {
        moment.isUtc = true;
    } else if (text[at] == '+' || text[at] == '-') {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int hours = 0, minutes = 0;
        if (!Digits(text, at, 2, hours) || !Expect(text, at, ':') || !Digits(text, at, 2, minutes) ||
            at != text.size() || minutes > 59 || hours * 60 + minutes > 14 * 60)
            return std::nullopt;
        moment.isUtc = false;
        moment.offsetSeconds = sign * (hours * 3600 + minutes * 60);
    } else {
        return std::nullopt;
    }
    // Local time minus offset gives UTC: 12:00:00 at +02:00 is stored as 10:00:00.
    moment.utcMillis =
        FromCivil(year, month, day, hour, minute, second, millisecond) - int64_t{moment.offsetSeconds} * 1000;
    return moment;
}

}  // namespace services
