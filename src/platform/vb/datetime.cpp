/*
 * Handles dates as a Double serial, whole days from 1899-12-30 plus a fraction for the time, and
 * converts between serials, calendar parts and text. Parts become a serial through daysFromCivil
 * and join; split and civilFromDays lead back, and arithmetic works on the split form because
 * negative serials do not run evenly with time. CDate is the common entrance for arguments, so the
 * part, difference and add functions also accept text and numbers. The one shared state is a
 * replaceable clock behind a mutex, read by Now, Date, Time and Timer and by the parser when a
 * date lacks its year.
 */
#include "platform/vb/datetime.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the very end of a year.
  y -= m <= 2;
  // The shift by 399 makes the division round down for negative years too, which keeps yoe within
  // 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: March is month 0 and February month 11. For 1 January the month
  // index is 10, giving (1530 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 moves the origin from 0000-03-01 to
  // 1970-01-01. Check with 1970-01-01: era 4 and day 135080 of the era give 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, through the same March-based eras; the two must stay in step.
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 yields the year of the era. Day
  // 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that follows their March-based one.
  y = static_cast<int>(yy + (m <= 2));
}

// Serial day 0 (1899-12-30) in days since 1970-01-01.
const long long kEpochOffset = daysFromCivil(1899, 12, 30);

long long floorDiv(long long a, long long b) {
  // C++ division truncates towards zero; one is taken off when a remainder exists and the signs
  // differ. So floorDiv(-1, 7) is -1, not 0.
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// A serial split into a calendar day index (days since 1899-12-30) and the
// seconds of the day (rounded to the nearest second, carried into the day).
struct DaySeconds {
  // May be negative, for dates before 1899-12-30.
  long long day;
  // Counts forward from midnight, from 0 to 86399 as split delivers it, for negative days too.
  long long seconds;
};

DaySeconds split(double serial) {
  // Converting an infinity or NaN to an integer below would be undefined.
  if (!std::isfinite(serial)) raise(err::Overflow);
  double whole = std::trunc(serial);
  // The fraction is a time of day whatever the sign: -1.25 is day -1 at 06:00, not 18:00 of the
  // day before. Accordingly -0.25 and 0.25 both mean day 0 at 06:00.
  const double frac = std::fabs(serial - whole);
  long long day = static_cast<long long>(whole);
  long long secs = std::llround(frac * 86400.0);
  // Rounding can reach a full day: 0.999999 is 86399.9 seconds, rounds to 86400 and becomes
  // midnight of day 1.
  if (secs >= 86400) {
    secs -= 86400;
    ++day;
  }
  return {day, secs};
}

double join(long long day, long long seconds) {
  // Seconds may be negative or exceed a day; whole days are carried first. join(0, -3600) becomes
  // day -1 with 82800 seconds, that is 23:00 of the previous day.
  day += floorDiv(seconds, 86400);
  seconds -= floorDiv(seconds, 86400) * 86400;
  const double t = static_cast<double>(seconds) / 86400.0;
  // Mirrors split: on negative days the time is subtracted, so day -1 at 06:00 is -1.25.
  return day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t;
}

// Total seconds since 1899-12-30 00:00 on a continuous time line.
long long timeline(double serial) {
  // Serials cannot simply be subtracted to get elapsed time: -1.75 is 18:00 and -1.25 is 06:00 of
  // the same day, so the smaller number is the later moment.
  const DaySeconds ds = split(serial);
  return ds.day * 86400 + ds.seconds;
}

// 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999; other values pass through
// unchanged.
int twoDigitYear(int y) {
  if (y >= 0 && y <= 29) return 2000 + y;
  if (y >= 30 && y <= 99) return 1900 + y;
  return y;
}

// Used on computed dates and raises 5; CDate checks a number against the same bounds but raises 6.
void checkDateRange(double serial) {
  // 100-01-01 .. 9999-12-31 23:59:59
  if (serial < -657434.0 || serial >= 2958466.0) raise(err::InvalidProcedureCall);
}

// A function-local static is built on first use, so the clock can be set while other static
// objects are still being initialised.
std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}
// Hands out a reference to the shared clock; hold clockMutex for as long as it is used.
Clock& clockSlot() {
  static Clock c;
  return c;
}

ClockReading readClock() {
  // The clock is copied under the lock and called after its release, so a clock function that
  // itself touches the clock cannot deadlock. An empty one means the system clock.
  Clock c;
  {
    std::lock_guard<std::mutex> lock(clockMutex());
    c = clockSlot();
  }
  return c ? c() : systemClock();
}

// ---- Text parsing ---------------------------------------------------------------------

bool isDigitC(char c) { return c >= '0' && c <= '9'; }

// Reads 1..maxDigits digits at s[i]; -1 when none.
int readInt(std::string_view s, std::size_t& i, int maxDigits, int* count = nullptr) {
  // Stops at maxDigits and leaves further digits for the caller to trip over: "12345" with 4 gives
  // 1234 and i on the "5". The limits used here, at most 9 digits, also keep v from overflowing.
  int v = 0, n = 0;
  while (i < s.size() && isDigitC(s[i]) && n < maxDigits) {
    v = v * 10 + (s[i] - '0');
    ++i;
    ++n;
  }
  if (count) *count = n;
  return n == 0 ? -1 : v;
}

bool validDate(int y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m); }

// "h:nn[:ss][ ][AM|PM]" -> seconds of the day.
std::optional<long long> parseTime(std::string_view s) {
  std::size_t i = 0;
  const int h = readInt(s, i, 2);
  // The colon is required, so a bare number is never taken as a time. Minutes may have one digit:
  // "9:5" is 09:05.
  if (h < 0 || i >= s.size() || s[i] != ':') return std::nullopt;
  ++i;
  const int n = readInt(s, i, 2);
  if (n < 0) return std::nullopt;
  int sec = 0;
  if (i < s.size() && s[i] == ':') {
    ++i;
    sec = readInt(s, i, 2);
    if (sec < 0) return std::nullopt;
    if (i < s.size() && s[i] == '.') {  // fractional seconds are dropped
      ++i;
      while (i < s.size() && isDigitC(s[i])) ++i;
    }
  }
  while (i < s.size() && s[i] == ' ') ++i;
  int hour = h;
  // Whatever remains must be a designator, in any case; other trailing text refuses the whole
  // time.
  if (i < s.size()) {
    const std::string rest = UCase(s.substr(i));
    const FormatSettings& fs = formatSettings();
    const bool am = rest == "AM" || rest == "A" || rest == UCase(fs.amDesignator);
    const bool pm = rest == "PM" || rest == "P" || rest == UCase(fs.pmDesignator);
    if (!am && !pm) return std::nullopt;
    if (h < 1 || h > 12) return std::nullopt;
    // The remainder handles twelve o'clock: 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    hour = h % 12 + (pm ? 12 : 0);
  }
  if (hour > 23 || n > 59 || sec > 59) return std::nullopt;
  return hour * 3600LL + n * 60LL + sec;
}

// The order of day, month and year in the short date pattern, e.g. "dmy".
std::string shortDateOrder() {
  std::string order;
  for (char c : formatSettings().shortDatePattern) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first occurrence of each letter counts, so "M/d/yyyy" gives "mdy". A pattern that lacks
    // one of the three falls back to "dmy".
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order.push_back(l);
  }
  return order.size() == 3 ? order : std::string("dmy");
}

// A numeric date "a/b/c" (also "-" or "."): the fields in the short date order,
// year first when the first field has 4 digits. Two fields: day and month of
// the current year.
std::optional<long long> parseDatePart(std::string_view s) {
  // Widths are kept next to the values because the number of digits, not the value, tells a full
  // year from a short one.
  std::vector<int> fields, widths;
  std::size_t i = 0;
  char sep = 0;
  while (true) {
    int width = 0;
    const int v = readInt(s, i, 4, &width);
    if (v < 0) return std::nullopt;
    fields.push_back(v);
    widths.push_back(width);
    if (i == s.size()) break;
    const char c = s[i];
    if (c != '/' && c != '-' && c != '.') return std::nullopt;
    // Separators may not be mixed: "1/2-2024" is refused.
    if (sep != 0 && c != sep) return std::nullopt;
    sep = c;
    ++i;
    if (fields.size() == 3) return std::nullopt;
  }
  int y = 0, m = 0, d = 0;
  if (fields.size() == 3) {
    // Three digits are enough to count as a leading year; the order in the settings is then
    // ignored.
    if (widths[0] > 2) {
      y = fields[0];
      m = fields[1];
      d = fields[2];
    } else {
      const std::string order = shortDateOrder();
      for (int k = 0; k < 3; ++k) {
        if (order[k] == 'd') d = fields[k];
        if (order[k] == 'm') m = fields[k];
        // "05" is expanded to 2005, but "0005" stays 5 and fails the range test below.
        if (order[k] == 'y') y = widths[k] <= 2 ? twoDigitYear(fields[k]) : fields[k];
      }
      // Outside the year-first form a long field may stand only in the last place, so "1/2024/3"
      // is refused.
      if (widths[0] > 2 || widths[1] > 2) return std::nullopt;
    }
  } else if (fields.size() == 2) {
    const std::string order = shortDateOrder();
    const bool dayFirst = order.find('d') < order.find('m');
    d = dayFirst ? fields[0] : fields[1];
    m = dayFirst ? fields[1] : fields[0];
    // The year comes from the replaceable clock, so "29/2" is valid or not depending on the
    // current year.
    y = readClock().parts.year;
  } else {
    return std::nullopt;
  }
  // Impossible dates are refused here, not carried over as serialFromParts does: 30 February fails
  // instead of becoming a day in March.
  if (y < 100 || y > 9999 || !validDate(y, m, d)) return std::nullopt;
  return daysFromCivil(y, m, d) - kEpochOffset;
}

std::optional<double> parseDateText(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  // ISO goes first, so "2024-03-05" means 5 March whatever the short date order says.
  if (auto iso = serialFromIsoText(t)) return iso;
  // Only a time?
  const std::size_t blank = t.find(' ');
  // Without a blank, find returns npos and substr takes the whole text.
  const std::string_view first = std::string_view(t).substr(0, blank);
  if (first.find(':') != std::string_view::npos) {
    // A time alone is placed on serial day 0, so "06:00" gives 0.25.
    if (auto secs = parseTime(t)) return join(0, *secs);
    return std::nullopt;
  }
  auto day = parseDatePart(first);
  if (!day) return std::nullopt;
  if (blank == std::string::npos) return join(*day, 0);
  const std::string rest = Trim(std::string_view(t).substr(blank + 1));
  auto secs = parseTime(rest);
  if (!secs) return std::nullopt;
  return join(*day, *secs);
}

}  // namespace

// ---- Calendar ---------------------------------------------------------------------------

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 0 or 13 yields 0 days instead of reading outside the table.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

double serialFromParts(const DateTimeParts& p) {
  long long y = p.year;
  // Months outside 1 to 12 are carried into the year: month 13 of 2024 is January 2025, month 0 is
  // December 2023.
  long long m0 = static_cast<long long>(p.month) - 1;
  y += floorDiv(m0, 12);
  m0 -= floorDiv(m0, 12) * 12;
  // The day is added to the first of the month, so it may lie outside it: day 0 of March 2024 is
  // 29 February. Hours, minutes and seconds are carried likewise by join.
  const long long day = daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) - kEpochOffset + (p.day - 1);
  const long long secs = p.hour * 3600LL + p.minute * 60LL + p.second;
  return join(day, secs);
}

DateTimeParts partsFromSerial(double serial) {
  const DaySeconds ds = split(serial);
  DateTimeParts p;
  civilFromDays(ds.day + kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(ds.seconds / 3600);
  p.minute = static_cast<int>(ds.seconds / 60 % 60);
  p.second = static_cast<int>(ds.seconds % 60);
  return p;
}

// Takes the year literally and checks no range; DateSerial adds the two-digit rule and the check.
double dateSerialOf(int year, int month, int day) { return serialFromParts({year, month, day, 0, 0, 0}); }

double timeSerialOf(int hour, int minute, int second) {
  // 1899-12-30 is day 0, so what remains is the time fraction alone. Hours past 23 spill into the
  // day: 25 hours give day 1 at 01:00.
  return serialFromParts({1899, 12, 30, hour, minute, second});
}

Variant DateSerial(int year, int month, int day) {
  const double s = dateSerialOf(twoDigitYear(year), month, day);
  checkDateRange(s);
  return Variant::date(s);
}

Variant TimeSerial(int hour, int minute, int second) {
  const double s = timeSerialOf(hour, minute, second);
  checkDateRange(s);
  return Variant::date(s);
}

// ---- Conversion -------------------------------------------------------------------------

Variant CDate(const Variant& v) {
  switch (v.type()) {
    case VarType::Date: return v;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::String: {
      if (auto s = parseDateText(v.rawString())) return Variant::date(*s);
      raise(err::TypeMismatch);
    }
    default: {
      const double s = v.numericValue();
      // The finite test is needed because NaN would pass both comparisons.
      if (!std::isfinite(s) || s < -657434.0 || s >= 2958466.0) raise(err::Overflow);
      return Variant::date(s);
    }
  }
}

// The entrance for date arguments: text is parsed, numbers are taken as serials, and the errors
// are those of CDate.
double dateSerial(const Variant& v) { return CDate(v).rawDate(); }

int Year(const Variant& d) { return partsFromSerial(dateSerial(d)).year; }
int Month(const Variant& d) { return partsFromSerial(dateSerial(d)).month; }
int Day(const Variant& d) { return partsFromSerial(dateSerial(d)).day; }
int Hour(const Variant& d) { return partsFromSerial(dateSerial(d)).hour; }
int Minute(const Variant& d) { return partsFromSerial(dateSerial(d)).minute; }
int Second(const Variant& d) { return partsFromSerial(dateSerial(d)).second; }

int Weekday(const Variant& d, int firstDayOfWeek) {
  if (firstDayOfWeek == 0) firstDayOfWeek = 1;
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) raise(err::InvalidProcedureCall);
  const long long day = split(dateSerial(d)).day;
  // Day 0 was a Saturday: (0 + 6) % 7 + 1 = 7. The second "+ 7) % 7" keeps the result positive for
  // days before it.
  const int sundayBased = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;  // 1 = Sunday
  // Renumbers from the chosen first day: with Monday (2) as first, Sunday gives (1 - 2 + 7) % 7 +
  // 1 = 7.
  return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

// ---- Clock ------------------------------------------------------------------------------

ClockReading systemClock() {
  // Read once, so that the seconds and the milliseconds belong to the same instant.
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  ClockReading r;
  // struct tm counts years from 1900 and months from 0.
  r.parts = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  r.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return r;
}

// Replaces the clock for the whole process; an empty Clock brings back the system clock.
void setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(clockMutex());
  clockSlot() = std::move(clock);
}

ScopedClock::ScopedClock(Clock clock) {
  {
    // The inner block releases the mutex before setClock locks it again; std::mutex is not
    // recursive, so holding it would deadlock.
    std::lock_guard<std::mutex> lock(clockMutex());
    saved_ = clockSlot();
  }
  setClock(std::move(clock));
}

// The parts are captured by value, so time stands still at them, with 0 milliseconds.
ScopedClock::ScopedClock(const DateTimeParts& fixed)
    : ScopedClock(Clock([fixed] { return ClockReading{fixed, 0}; })) {}

// Puts back the clock found at construction, so nested scopes must end in reverse order.
ScopedClock::~ScopedClock() { setClock(std::move(saved_)); }

Variant Now() { return Variant::date(serialFromParts(readClock().parts)); }

Variant Date() {
  const DateTimeParts p = readClock().parts;
  return Variant::date(dateSerialOf(p.year, p.month, p.day));
}

Variant Time() {
  const DateTimeParts p = readClock().parts;
  return Variant::date(timeSerialOf(p.hour, p.minute, p.second));
}

double Timer() {
  const ClockReading r = readClock();
  return r.parts.hour * 3600.0 + r.parts.minute * 60.0 + r.parts.second + r.millisecond / 1000.0;
}

// ---- Arithmetic -------------------------------------------------------------------------

Variant DateAdd(std::string_view interval, double number, const Variant& date) {
  const double serial = dateSerial(date);
  const std::string iv = LCase(interval);
  // Fractions are cut towards zero: 1.9 adds 1 and -1.9 subtracts 1.
  const long long n = static_cast<long long>(std::trunc(number));
  double result = 0;
  if (iv == "yyyy" || iv == "q" || iv == "m") {
    const long long months = iv == "yyyy" ? n * 12 : (iv == "q" ? n * 3 : n);
    DateTimeParts p = partsFromSerial(serial);
    long long m0 = static_cast<long long>(p.month) - 1 + months;
    // floorDiv keeps going backwards right: January minus one month is index -1, which gives
    // December of the year before.
    const long long y = p.year + floorDiv(m0, 12);
    m0 -= floorDiv(m0, 12) * 12;
    // Must come before the cast to int, which a huge number of months could exceed.
    if (y < 100 || y > 9999) raise(err::InvalidProcedureCall);
    p.year = static_cast<int>(y);
    p.month = static_cast<int>(m0 + 1);
    // Keeps the result in the target month: 31 January plus one month is the last day of February.
    // Without it serialFromParts would carry the surplus days into March.
    p.day = std::min(p.day, daysInMonth(p.year, p.month));
    result = serialFromParts(p);
  } else {
    long long secs = 0;
    // "y" and "w" add single days, just like "d"; weeks are "ww".
    if (iv == "d" || iv == "y" || iv == "w") secs = n * 86400;
    else if (iv == "ww") secs = n * 7 * 86400;
    else if (iv == "h") secs = n * 3600;
    else if (iv == "n") secs = n * 60;
    else if (iv == "s") secs = n;
    else raise(err::InvalidProcedureCall);
    // Adds to the split form because adding a fraction to a negative serial would move the time of
    // day the wrong way.
    const DaySeconds ds = split(serial);
    result = join(ds.day, ds.seconds + secs);
  }
  checkDateRange(result);
  return Variant::date(result);
}

long DateDiff(std::string_view interval, const Variant& d1, const Variant& d2) {
  const double s1 = dateSerial(d1), s2 = dateSerial(d2);
  const std::string iv = LCase(interval);
  const DaySeconds a = split(s1), b = split(s2);
  long long r = 0;
  if (iv == "yyyy" || iv == "q" || iv == "m") {
    const DateTimeParts p = partsFromSerial(s1), q = partsFromSerial(s2);
    // Counts boundaries crossed, not full periods: from 31 December to 1 January is one year, one
    // quarter and one month.
    if (iv == "yyyy") r = q.year - p.year;
    else if (iv == "m") r = (q.year * 12LL + q.month) - (p.year * 12LL + p.month);
    else r = (q.year * 4LL + (q.month - 1) / 3) - (p.year * 4LL + (p.month - 1) / 3);
  } else if (iv == "d" || iv == "y") {
    // Compares calendar days without the time, so 23:00 to 01:00 the next day counts as 1.
    r = b.day - a.day;
  } else if (iv == "w") {
    // Full weeks elapsed, cut towards zero: 13 days give 1.
    r = (b.day - a.day) / 7;
  } else if (iv == "ww") {
    // Counts Sundays crossed. Day 1 was a Sunday, so day - 1 splits into weeks starting there:
    // from Saturday, day 0, to day 1 gives 0 - (-1) = 1.
    r = floorDiv(b.day - 1, 7) - floorDiv(a.day - 1, 7);
  } else if (iv == "h" || iv == "n" || iv == "s") {
    const long long unit = iv == "h" ? 3600 : (iv == "n" ? 60 : 1);
    // Counts clock boundaries as well: 10:59 to 11:01 is one hour for "h" and two minutes for "n".
    r = floorDiv(timeline(s2), unit) - floorDiv(timeline(s1), unit);
  } else {
    raise(err::InvalidProcedureCall);
  }
  return static_cast<long>(r);
}

// ---- ISO text ---------------------------------------------------------------------------

std::string toIsoText(double serial) {
  // Fractions of a second are already rounded by split, and the time is written even at midnight.
  const DateTimeParts p = partsFromSerial(serial);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return buf;
}

std::string toIsoText(const Variant& date) { return toIsoText(dateSerial(date)); }

std::optional<double> serialFromIsoText(std::string_view s) {
  std::size_t i = 0;
  int w = 0;
  const int y = readInt(s, i, 4, &w);
  // Exact widths set this form apart from the others: "5-3-2024" ends here and parseDateText goes
  // on to the short date order.
  if (w != 4 || i >= s.size() || s[i] != '-') return std::nullopt;
  ++i;
  const int m = readInt(s, i, 2, &w);
  if (w != 2 || i >= s.size() || s[i] != '-') return std::nullopt;
  ++i;
  const int d = readInt(s, i, 2, &w);
  if (w != 2 || y < 100 || !validDate(y, m, d)) return std::nullopt;
  const long long day = daysFromCivil(y, m, d) - kEpochOffset;
  if (i == s.size()) return join(day, 0);
  // A blank or "T" may introduce the time, which then needs two digits in each field.
  if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
  ++i;
  const int h = readInt(s, i, 2, &w);
  if (w != 2 || i >= s.size() || s[i] != ':') return std::nullopt;
  ++i;
  const int n = readInt(s, i, 2, &w);
  if (w != 2) return std::nullopt;
  int sec = 0;
  if (i < s.size() && s[i] == ':') {
    ++i;
    sec = readInt(s, i, 2, &w);
    if (w != 2) return std::nullopt;
    if (i < s.size() && s[i] == '.') {
      ++i;
      int fw = 0;
      // The fraction is read just to step over it. One to nine digits are accepted; with more, i
      // stops short of the end and the last check refuses the text.
      readInt(s, i, 9, &fw);
      if (fw == 0) return std::nullopt;
    }
  }
  // Trailing text such as "PM" is refused here, but parseDateText can still read such a date
  // through parseDatePart and parseTime.
  if (i != s.size() || h > 23 || n > 59 || sec > 59) return std::nullopt;
  return join(day, h * 3600LL + n * 60LL + sec);
}

// Accepts the ISO form alone, so unlike CDate its result does not depend on the format settings or
// the clock.
Variant fromIsoText(std::string_view text) {
  if (auto s = serialFromIsoText(text)) return Variant::date(*s);
  raise(err::TypeMismatch);
}

}  // namespace vb
