#pragma once
// "date_time" of the consent events: local time as "yyyy-MM-dd HH:mm:ss zzz", the offset from UTC with
// its sign, hours and minutes ("2021-03-04 17:05:09 +03:00", "2021-03-04 09:35:09 -04:30").

#include <ctime>
#include <string>

namespace Zemra::Privacy {

// `local` is a broken-down local time; `utcOffsetSeconds` east of UTC is positive.
std::string FormatDateTime(const std::tm& local, long utcOffsetSeconds);
// The current local time in that form (the time zone of the process: TZ, else the system's).
std::string LocalDateTimeNow();

}  // namespace Zemra::Privacy
