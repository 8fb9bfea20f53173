/*
 * Writes a DateTime as English text in ppDateTimeFormat 1 to 13 and reads the current local time
 * from Qt. Each format is built as a byte string and then widened to UTF-16.
 */
#include "automation/automation_date_format.h"

#include "automation/automation_error.h"

#include <QDateTime>
#include <QString>

namespace movelle::platform::automation {

namespace {

// Indexed with (Month + 11) % 12, so month 1 gives January and month 12 gives December.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The last two digits, zero-padded: 2007 gives "07" and 5 gives "05".
std::string twoDigits(int value) {
  const int v = value % 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

// Twelve-hour clock: hours 0 and 12 give 12, and 13 gives 1.
std::string hour12(int hour) { return std::to_string(hour % 12 == 0 ? 12 : hour % 12); }
const char* amPm(int hour) { return hour < 12 ? "AM" : "PM"; }

} // namespace

std::u16string FormatDateTime(int format, const DateTime& t) {
  const std::string month = kMonths[(t.Month + 11) % 12];
  const std::string day = std::to_string(t.Day), year = std::to_string(t.Year);
  const std::string mdy = std::to_string(t.Month) + "/" + day + "/" + twoDigits(t.Year);
  std::string text;
  switch (format) {
  case 1: text = mdy; break;                                                              // 1/5/07
  // The day is zero-padded here only: "Friday, January 05, 2007".
  case 2: text = std::string(kWeekDays[t.WeekDay % 7]) + ", " + month + " " + twoDigits(t.Day) + ", " + year; break;
  case 3: text = day + " " + month + " " + year; break;                                    // 5 January 2007
  case 4: text = month + " " + day + ", " + year; break;                                   // January 5, 2007
  case 5: text = day + "-" + month.substr(0, 3) + "-" + twoDigits(t.Year); break;          // 5-Jan-07
  case 6: text = month + " " + twoDigits(t.Year); break;                                   // January 07
  case 7: text = month.substr(0, 3) + "-" + twoDigits(t.Year); break;                      // Jan-07
  // A 24-hour clock with the hour unpadded: "1/5/07 9:05".
  case 8: text = mdy + " " + std::to_string(t.Hour) + ":" + twoDigits(t.Minute); break;
  case 9: text = mdy + " " + hour12(t.Hour) + ":" + twoDigits(t.Minute) + " " + amPm(t.Hour); break;
  case 10: text = std::to_string(t.Hour) + ":" + twoDigits(t.Minute); break;
  case 11: text = std::to_string(t.Hour) + ":" + twoDigits(t.Minute) + ":" + twoDigits(t.Second); break;
  case 12: text = hour12(t.Hour) + ":" + twoDigits(t.Minute) + " " + amPm(t.Hour); break;
  case 13: text = hour12(t.Hour) + ":" + twoDigits(t.Minute) + ":" + twoDigits(t.Second) + " " + amPm(t.Hour); break;
  default: throw AutomationError("DateAndTime", "Format", "no date format " + std::to_string(format));
  }
  // Every character built here is ASCII, so each byte widens to the same UTF-16 code unit.
  return std::u16string(text.begin(), text.end());
}

DateTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  // Qt numbers the weekdays from 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0 to match
  // WeekDay.
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), date.dayOfWeek() % 7};
}

} // namespace movelle::platform::automation
