// The text of a date and time field in one of PowerPoint's date formats (ppDateTimeFormat 1 to
// 13, in the English forms).
#pragma once

#include <string>

namespace movelle::platform::automation {

struct DateTime {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  int WeekDay = 6; // 0 Sunday
};

// Raises AutomationError for a format outside 1 to 13.
std::u16string FormatDateTime(int format, const DateTime& when);
// The current local date and time.
DateTime Now();

} // namespace movelle::platform::automation
