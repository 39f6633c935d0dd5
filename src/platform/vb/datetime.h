#pragma once
// VB dates: a Date is a Double serial, days since 1899-12-30 00:00, the fraction
// the time of day (negative serials: the whole part counts backwards, the
// fraction still forwards, as OLE Automation dates do). Date Variants are made
// with Variant::date(serial).
//
// Now/Date/Time read an injectable clock, so tests can fix "now".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/variant.h"

namespace vb {

// The parts of a date and time.
struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTimeParts&) const = default;
};

// Serial <-> parts. serialFromParts normalises like DateSerial/TimeSerial
// (month 13 = January of the next year, day 0 = the last day of the previous
// month, minute 90 = 1 h 30). partsFromSerial rounds to the nearest second.
double serialFromParts(const DateTimeParts& p);
DateTimeParts partsFromSerial(double serial);
// Serial of a date with no time, of a time with no date.
double dateSerialOf(int year, int month, int day);
double timeSerialOf(int hour, int minute, int second);

// DateSerial(y, m, d) and TimeSerial(h, n, s) as Date Variants (out-of-range
// parts roll over as in VB; a year 0..29 is 2000..2029, 30..99 is 1930..1999;
// a result outside 100-01-01 .. 9999-12-31 raises 5).
Variant DateSerial(int year, int month, int day);
Variant TimeSerial(int hour, int minute, int second);

// The serial of a Date, a number, or a text CDate accepts (13 otherwise; Null 94).
double dateSerial(const Variant& v);

// Year .. Second of a date (any Variant CDate accepts; Null raises 94).
int Year(const Variant& d);
int Month(const Variant& d);
int Day(const Variant& d);
int Hour(const Variant& d);
int Minute(const Variant& d);
int Second(const Variant& d);
// Weekday: 1 = Sunday .. 7 = Saturday (firstDayOfWeek 1 = vbSunday as in VB).
int Weekday(const Variant& d, int firstDayOfWeek = 1);

// Now: current date and time; Date: today (time 00:00); Time: the time of day
// (date part 0). Timer: seconds since midnight.
Variant Now();
Variant Date();
Variant Time();
double Timer();

// The clock behind Now: returns the local date and time as parts (with
// milliseconds for Timer). Tests install a fixed clock.
struct ClockReading {
  DateTimeParts parts;
  int millisecond = 0;
};
using Clock = std::function<ClockReading()>;
// Replaces the clock (an empty function restores the system clock).
void setClock(Clock clock);
// The system clock: local time.
ClockReading systemClock();
// RAII for tests: a fixed "now" for a scope.
class ScopedClock {
 public:
  explicit ScopedClock(Clock clock);
  explicit ScopedClock(const DateTimeParts& fixed);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock saved_;
};

// DateAdd(interval, number, date): interval "yyyy" years, "q" quarters, "m"
// months, "y"/"d"/"w" days, "ww" weeks, "h" hours, "n" minutes, "s" seconds.
// Month arithmetic clamps the day to the month's end (Jan 31 + 1 month = Feb 28/29).
// An unknown interval raises 5. `number` is truncated (Fix) as VB does.
Variant DateAdd(std::string_view interval, double number, const Variant& date);
// DateDiff(interval, d1, d2): d2 - d1 counted in interval boundaries crossed,
// as VB: "yyyy" year numbers, "m" month numbers, "q", "d"/"y" days (dates only),
// "ww" Sundays crossed, "w" whole weeks, "h"/"n"/"s" hour/minute/second boundaries.
long DateDiff(std::string_view interval, const Variant& d1, const Variant& d2);

// ISO text as the database layer stores dates: "yyyy-mm-dd hh:nn:ss".
std::string toIsoText(double serial);
std::string toIsoText(const Variant& date);  // Date (or a value CDate accepts)
// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:nn", "yyyy-mm-dd hh:nn:ss" (also with "T"
// and fractional seconds); nullopt when the text is not such a date.
std::optional<double> serialFromIsoText(std::string_view text);
// The Date Variant of an ISO text; raises 13 when it is not one.
Variant fromIsoText(std::string_view text);

// Days in a month (1..12) of a year (proleptic Gregorian).
int daysInMonth(int year, int month);

}  // namespace vb
