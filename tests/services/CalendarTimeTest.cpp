// Dates go to text and back unchanged; texts that are not dates of the form give nothing; the civil
// fields and the day of the year agree with the calendar.

#include <gtest/gtest.h>

#include "services/common/CalendarTime.h"

namespace services_testing {

using services::CalendarMoment;

// Checks that formatting and parsing undo each other, that the parser refuses near misses, and
// that civil fields come out right at the ends of years. The tables pair moments with fixed texts
// or fields, so an error shared by both directions still shows. Parsed results are asserted to
// exist before they are read.
TEST(CalendarTimeTest, MomentsRoundTripThroughTheirText) {
    // A moment is UTC milliseconds plus an offset in seconds that shifts the written time: 10:00
    // UTC is written 11:00+01:00 with 3600 and, 250 ms later, 05:30:00.250-04:30 with -16200. A
    // zero fraction is left out.
    struct Case {
        CalendarMoment moment;
        const char* text;
    } cases[] = {
        {{0, 0, true}, "1970-01-01T00:00:00Z"},
        {{1710064800000LL, 3600, false}, "2024-03-10T11:00:00+01:00"},
        {{1710064800250LL, -16200, false}, "2024-03-10T05:30:00.250-04:30"},
        {{951782400000LL, 0, true}, "2000-02-29T00:00:00Z"},
        {{}, "0001-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services::FormatIso8601(c.moment), c.text);
        const auto parsed = services::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.moment) << c.text;
    }
}

TEST(CalendarTimeTest, OtherFormsAndFractionsRead) {
    const auto noZone = services::ParseIso8601("2024-03-10T10:00:00");
    ASSERT_TRUE(noZone);
    EXPECT_TRUE(noZone->isUtc) << "a text without a zone reads as UTC";
    const auto ticks = services::ParseIso8601("2024-03-10T10:00:00.1234567Z");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->utcMillis, 1710064800123LL) << "seven digits of fraction, cut to milliseconds";
}

TEST(CalendarTimeTest, TextsThatAreNotSuchDatesGiveNothing) {
    // Days are checked against the month and the year: 29 February fails for 2023 but passes for
    // 2000 above. Second 60 is refused, and so is text after the zone.
    for (const char* text :
         {"", "2024-03-10", "2024-3-10T10:00:00Z", "2024-02-30T10:00:00Z", "2023-02-29T00:00:00Z",
          "2024-13-01T00:00:00Z", "2024-03-10T24:00:00Z", "2024-03-10T10:60:00Z", "2024-03-10T10:00:60Z",
          "0000-01-01T00:00:00Z", "2024-03-10T10:00:00.Z", "2024-03-10T10:00:00.12345678Z",
          "2024-03-10T10:00:00+15:00", "2024-03-10T10:00:00+01", "2024-03-10T10:00:00Zjunk",
          "2024-03-10 10:00:00Z", "\xff\xfe"}) {
        EXPECT_FALSE(services::ParseIso8601(text)) << text;
    }
}

TEST(CalendarTimeTest, CivilFieldsAndDayOfYear) {
    // The 1969 row is -1 ms, so the split into days must round down; rounding toward zero would
    // land on 1 January 1970. The row for 0 does not rest on FromCivil.
    struct Case {
        int64_t millis;
        int year, month, day, hour, dayOfYear;
    } cases[] = {
        {0, 1970, 1, 1, 0, 1},
        {services::FromCivil(2024, 12, 31, 23), 2024, 12, 31, 23, 366},
        {services::FromCivil(2023, 12, 31, 5), 2023, 12, 31, 5, 365},
        {services::FromCivil(1969, 12, 31, 23, 59, 59, 999), 1969, 12, 31, 23, 365},
        {services::kZeroDateMillis, 1, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const services::CivilTime t = services::ToCivil(c.millis);
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.month, c.month);
        EXPECT_EQ(t.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.dayOfYear, c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace services_testing
