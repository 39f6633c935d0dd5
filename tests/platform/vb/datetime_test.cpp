/*
 * Checks the conversions between calendar parts, day serials, date variants and text. A serial
 * counts days from 30 December 1899 and carries the time of day as its fraction. Many of the tests
 * compare the ISO text of a result, because a wrong date is easier to read there than in a
 * fraction. Tests that need a known current moment pin it with a scoped clock, and one changes the
 * format settings in the same way; both last until the end of their block.
 */
#include "platform/vb/datetime.h"

#include <gtest/gtest.h>

#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "vb_test_util.h"

using vb::DateTimeParts;
using vb::Variant;

TEST(DateTime, SerialsAndParts) {
  // The fraction is the elapsed part of a day: in 3339.34 it is 0.34 * 86400 = 29376 seconds, or
  // 08:09:36. For -1.25 the whole part steps back one day to 29 December and the 0.25 then adds
  // six hours, so the result is not 1.25 days before day zero.
  struct Case {
    DateTimeParts parts;
    double serial;
  } cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0},
      {{1899, 12, 31, 0, 0, 0}, 1},
      {{1900, 1, 1, 0, 0, 0}, 2},
      {{2000, 1, 1, 12, 0, 0}, 36526.5},
      {{1909, 2, 20, 8, 9, 36}, 3339.34},
      {{2001, 3, 9, 0, 0, 0}, 36959},
      {{1899, 12, 29, 6, 0, 0}, -1.25},  // negative serials: the fraction still counts forward
      {{1800, 1, 1, 0, 0, 0}, -36522},
      {{9999, 12, 31, 0, 0, 0}, 2958465},
      {{2024, 2, 29, 23, 59, 59}, 45351 + (86399.0 / 86400)},
  };
  for (const auto& c : cases) {
    // The tolerance of 1e-9 days is less than a tenth of a millisecond and absorbs inexact binary
    // fractions. The way back can be compared exactly because it yields whole seconds.
    EXPECT_NEAR(vb::serialFromParts(c.parts), c.serial, 1e-9) << c.serial;
    EXPECT_EQ(vb::partsFromSerial(c.serial), c.parts) << c.serial;
  }
  // Rounds to the nearest second.
  EXPECT_EQ(vb::partsFromSerial(36526 + 0.99999999), (DateTimeParts{2000, 1, 2, 0, 0, 0}));
}

TEST(DateTime, DateSerialAndTimeSerialRollOver) {
  // Out-of-range arguments carry into the next larger unit: month 13 is January of the next year,
  // month 0 the December before, and day 0 the last day of the previous month, so leap years
  // matter. Years 5 and 95 are read as 2005 and 1995. A time alone lies on day zero, 1899-12-30.
  struct Case {
    Variant got;
    const char* iso;
  } cases[] = {
      {vb::DateSerial(2001, 3, 9), "2001-03-09 00:00:00"},
      {vb::DateSerial(2001, 13, 1), "2002-01-01 00:00:00"},
      {vb::DateSerial(2001, 3, 0), "2001-02-28 00:00:00"},
      {vb::DateSerial(2000, 3, 0), "2000-02-29 00:00:00"},
      {vb::DateSerial(2001, 0, 1), "2000-12-01 00:00:00"},
      {vb::DateSerial(5, 1, 1), "2005-01-01 00:00:00"},
      {vb::DateSerial(95, 1, 1), "1995-01-01 00:00:00"},
      {vb::TimeSerial(14, 5, 7), "1899-12-30 14:05:07"},
      {vb::TimeSerial(0, 90, 0), "1899-12-30 01:30:00"},
  };
  for (const auto& c : cases) {
    // The type needs its own check, since toIsoText also takes a plain number and its text would
    // look the same for a Double.
    EXPECT_EQ(c.got.type(), vb::VarType::Date);
    EXPECT_EQ(vb::toIsoText(c.got), c.iso);
  }
  // Year 9999 is the last one, so this raises an error instead of rolling over.
  EXPECT_VB_ERROR(5, vb::DateSerial(10000, 1, 1));
}

TEST(DateTime, PartsOfADate) {
  const Variant d = Variant::date(vb::serialFromParts({2001, 3, 9, 14, 5, 7}));
  EXPECT_EQ(vb::Year(d), 2001);
  EXPECT_EQ(vb::Month(d), 3);
  EXPECT_EQ(vb::Day(d), 9);
  EXPECT_EQ(vb::Hour(d), 14);
  EXPECT_EQ(vb::Minute(d), 5);
  EXPECT_EQ(vb::Second(d), 7);
  // By default Sunday is day 1, which makes Friday 6; with 2 as the first day, Monday is 1 and
  // Friday 5.
  EXPECT_EQ(vb::Weekday(d), 6);     // Friday
  EXPECT_EQ(vb::Weekday(d, 2), 5);  // Monday first
  EXPECT_EQ(vb::Year("2001-03-09"), 2001);
  // Null has its own error, 94, while text that can't be read as a date gives a type mismatch, 13.
  EXPECT_VB_ERROR(94, vb::Year(Variant::null()));
  EXPECT_VB_ERROR(13, vb::Year("soon"));
}

TEST(DateTime, NowDateTimeUseTheClock) {
  vb::ScopedClock clock(DateTimeParts{2001, 3, 9, 14, 5, 7});
  EXPECT_EQ(vb::Now().type(), vb::VarType::Date);
  EXPECT_EQ(vb::toIsoText(vb::Now()), "2001-03-09 14:05:07");
  // A whole serial shows that Date carries no time of day; Time is the opposite, a fraction on day
  // zero.
  EXPECT_EQ(vb::Date().rawDate(), 36959);
  EXPECT_EQ(vb::toIsoText(vb::Time()), "1899-12-30 14:05:07");
  EXPECT_DOUBLE_EQ(vb::Timer(), 14 * 3600 + 5 * 60 + 7);
  // fctTimeStamp: the current date "ddmmyy" and the current time "hhmmss".
  EXPECT_EQ(vb::Format(vb::Date(), "ddmmyy") + vb::Format(vb::Time(), "hhmmss"), "090301140507");
  // fctMakeExportFileName converts Time and Date to text.
  EXPECT_EQ(vb::CStr(vb::Date()), "09/03/2001");
  EXPECT_EQ(vb::CStr(vb::Time()), "14:05:07");
}

TEST(DateTime, ScopedClockRestoresTheSystemClock) {
  {
    vb::ScopedClock clock(DateTimeParts{1990, 1, 1, 0, 0, 0});
    EXPECT_EQ(vb::Year(vb::Now()), 1990);
  }
  // Once the block has ended, the year must come from the machine's clock, which therefore has to
  // be set to 2024 or later.
  EXPECT_GE(vb::Year(vb::Now()), 2024);
}

TEST(DateTime, DateAdd) {
  const Variant jan31 = vb::DateSerial(2001, 1, 31);
  // Month, quarter and year steps keep the day but cut it to the length of the target month, so 31
  // January plus one month is 28 February, or 29 in 2000. Here "y" and "w" add single days just as
  // "d" does. The interval ignores case and the count loses its fraction, so "D" with 1.9 adds one
  // day.
  struct Case {
    const char* interval;
    double n;
    Variant date;
    const char* iso;
  } cases[] = {
      {"m", 1, jan31, "2001-02-28 00:00:00"},
      {"m", 1, vb::DateSerial(2000, 1, 31), "2000-02-29 00:00:00"},
      {"m", -2, jan31, "2000-11-30 00:00:00"},
      {"yyyy", 1, vb::DateSerial(2000, 2, 29), "2001-02-28 00:00:00"},
      {"q", 1, jan31, "2001-04-30 00:00:00"},
      {"d", 1, jan31, "2001-02-01 00:00:00"},
      {"y", -31, jan31, "2000-12-31 00:00:00"},
      {"w", 2, jan31, "2001-02-02 00:00:00"},
      {"ww", 1, jan31, "2001-02-07 00:00:00"},
      {"h", 25, jan31, "2001-02-01 01:00:00"},
      {"n", -1, jan31, "2001-01-30 23:59:00"},
      {"s", 90, jan31, "2001-01-31 00:01:30"},
      {"D", 1.9, jan31, "2001-02-01 00:00:00"},
      {"d", 1, Variant::date(-1.25), "1899-12-30 06:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::toIsoText(vb::DateAdd(c.interval, c.n, c.date)), c.iso) << c.interval;
  EXPECT_VB_ERROR(5, vb::DateAdd("x", 1, jan31));
}

TEST(DateTime, DateDiff) {
  // These moments are two seconds apart but lie on both sides of New Year. DateDiff counts the
  // boundaries crossed, not the time elapsed, so each unit from second to year sees a change: 2
  // for seconds and 1 for the others.
  const Variant a = Variant::date(vb::serialFromParts({2000, 12, 31, 23, 59, 59}));
  const Variant b = Variant::date(vb::serialFromParts({2001, 1, 1, 0, 0, 1}));
  // "w" counts full spans of seven days, so the 13 days from 1 to 14 January give 1. "ww" counts
  // the Sundays reached, so a single day from Saturday to Sunday gives 1 and the six days after
  // that Sunday give 0.
  struct Case {
    const char* interval;
    Variant d1, d2;
    long diff;
  } cases[] = {
      {"yyyy", a, b, 1},
      {"q", a, b, 1},
      {"m", a, b, 1},
      {"d", a, b, 1},
      {"y", a, b, 1},
      {"h", a, b, 1},
      {"n", a, b, 1},
      {"s", a, b, 2},
      {"d", b, a, -1},
      {"d", vb::DateSerial(2001, 1, 1), vb::DateSerial(2001, 3, 1), 59},
      {"m", vb::DateSerial(2001, 1, 31), vb::DateSerial(2001, 2, 1), 1},
      {"w", vb::DateSerial(2001, 1, 1), vb::DateSerial(2001, 1, 14), 1},
      {"ww", vb::DateSerial(2001, 1, 6), vb::DateSerial(2001, 1, 7), 1},  // Sat -> Sun
      {"ww", vb::DateSerial(2001, 1, 7), vb::DateSerial(2001, 1, 13), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::DateDiff(c.interval, c.d1, c.d2), c.diff) << c.interval;
}

TEST(DateTime, IsoText) {
  EXPECT_EQ(vb::toIsoText(36526.5), "2000-01-01 12:00:00");
  EXPECT_EQ(vb::toIsoText(Variant::date(0)), "1899-12-30 00:00:00");
  // The reader is strict: fields need their full width, the date must exist, hour 24 is refused
  // and nothing may follow the time. Fractions of a second are accepted but dropped.
  struct Case {
    const char* text;
    std::optional<double> serial;
  } cases[] = {
      {"2000-01-01 12:00:00", 36526.5},
      {"2000-01-01T12:00:00", 36526.5},
      {"2000-01-01 12:00", 36526.5},
      {"2000-01-01 12:00:00.250", 36526.5},
      {"2000-01-01", 36526},
      {"1899-12-29 06:00:00", -1.25},
      {"2001-02-29", std::nullopt},
      {"2001-1-1", std::nullopt},
      {"2001-01-01 24:00:00", std::nullopt},
      {"2001-01-01 12:00:00x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = vb::serialFromIsoText(c.text);
    // Stops the test on a mismatch, so that the expected value below is never read from an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.serial.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(*got, *c.serial, 1e-9) << c.text;
    }
  }
  EXPECT_EQ(vb::fromIsoText("2001-03-09 14:05:07").type(), vb::VarType::Date);
  // The variant form raises an error where serialFromIsoText returns an empty optional.
  EXPECT_VB_ERROR(13, vb::fromIsoText("yesterday"));
  // Round trip over a range of serials, whole seconds.
  for (double s = -700.0; s < 50000; s += 123.456789) {
    // The odd step lands on varied times of day and starts among the negative serials. Going
    // through the parts first rounds to whole seconds, which is all that the text can hold.
    const double whole = vb::serialFromParts(vb::partsFromSerial(s));
    EXPECT_EQ(vb::toIsoText(*vb::serialFromIsoText(vb::toIsoText(s))), vb::toIsoText(whole));
  }
}

TEST(DateTime, CDateAndIsDate) {
  struct Case {
    Variant in;
    const char* iso;  // nullptr: type mismatch
  } cases[] = {
      {"2001-03-09", "2001-03-09 00:00:00"},
      {"09/03/2001", "2001-03-09 00:00:00"},  // day first, as the short date pattern
      {"9.3.2001", "2001-03-09 00:00:00"},
      {"9-3-01", "2001-03-09 00:00:00"},
      {"2001/03/09", "2001-03-09 00:00:00"},
      {"09/03/2001 14:05:07", "2001-03-09 14:05:07"},
      {"09/03/2001 2:05 PM", "2001-03-09 14:05:00"},
      {"14:05", "1899-12-30 14:05:00"},
      {"12:00 AM", "1899-12-30 00:00:00"},
      {36526.5, "2000-01-01 12:00:00"},
      {Variant::date(1), "1899-12-31 00:00:00"},
      {"31/02/2001", nullptr},
      {"hello", nullptr},
      {"", nullptr},
      {"25:00", nullptr},
  };
  for (const auto& c : cases) {
    if (c.iso) {
      EXPECT_EQ(vb::toIsoText(vb::CDate(c.in)), c.iso) << vb::CStr(c.in);
      // IsDate is checked here for text only; the rows with a number or a Date just have to
      // convert.
      if (c.in.isString()) {
        EXPECT_TRUE(vb::IsDate(c.in)) << vb::CStr(c.in);
      }
    } else {
      EXPECT_VB_ERROR(13, vb::CDate(c.in));
      EXPECT_FALSE(vb::IsDate(c.in)) << vb::CStr(c.in);
    }
  }
  EXPECT_VB_ERROR(94, vb::CDate(Variant::null()));
  {
    vb::FormatSettings us;
    // The short date pattern decides the order of day and month, so 3/9 now means 9 March, both
    // when read and when written. The next block reads 9/3 with the day first again, which
    // requires the settings to be restored by then.
    us.shortDatePattern = "m/d/yyyy";
    vb::ScopedFormatSettings scope(us);
    EXPECT_EQ(vb::toIsoText(vb::CDate("3/9/2001")), "2001-03-09 00:00:00");
    EXPECT_EQ(vb::CStr(vb::DateSerial(2001, 3, 9)), "3/9/2001");
  }
  {
    // Text without a year takes the clock's year, so without the pinned clock the result would
    // change from year to year.
    vb::ScopedClock clock(DateTimeParts{2005, 6, 1, 0, 0, 0});
    EXPECT_EQ(vb::toIsoText(vb::CDate("9/3")), "2005-03-09 00:00:00");  // the current year
  }
}

TEST(DateTime, DaysInMonth) {
  // A year divisible by 100 is a leap year only if 400 divides it too, hence 29 days in 2000 but
  // 28 in 1900.
  EXPECT_EQ(vb::daysInMonth(2000, 2), 29);
  EXPECT_EQ(vb::daysInMonth(1900, 2), 28);
  EXPECT_EQ(vb::daysInMonth(2004, 2), 29);
  EXPECT_EQ(vb::daysInMonth(2001, 4), 30);
  EXPECT_EQ(vb::daysInMonth(2001, 12), 31);
}
