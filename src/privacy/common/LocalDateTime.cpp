/*
 * Formats local time and its UTC offset as text for the consent events.
 */
#include "privacy/common/LocalDateTime.h"

#include <cstdio>
#include <cstdlib>

namespace Zemra::Privacy {

std::string FormatDateTime(const std::tm& local, long utcOffsetSeconds) {
    // The sign is taken before the division because the hours alone can lose it: -1800 seconds
    // gives '-' and 30 minutes, printed as "-00:30".
    const char sign = utcOffsetSeconds < 0 ? '-' : '+';
    const long minutes = std::labs(utcOffsetSeconds) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  minutes / 60, minutes % 60);
    return text;
}

std::string LocalDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, so no static buffer is shared between threads.
    localtime_r(&now, &local);
    return FormatDateTime(local, local.tm_gmtoff);
}

}  // namespace Zemra::Privacy
