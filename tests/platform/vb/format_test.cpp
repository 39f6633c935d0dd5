/*
 * Checks how numbers, dates and text turn into display text, by pattern, by named format and
 * through FormatNumber and FormatCurrency. The kind of pattern decides how a value is treated: a
 * date pattern turns numbers and readable text into dates, and a number pattern shows a date as
 * its serial. Separators come from the current format settings, which one test replaces for its
 * own scope; the other tests rely on the defaults, a decimal point, a thousands comma and
 * day-first dates.
 */
#include "platform/vb/format.h"

#include <gtest/gtest.h>

#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"
#include "vb_test_util.h"

using vb::Variant;

TEST(Format, AcceptanceCases) {
  EXPECT_EQ(vb::Format(3.1, "#0.00"), "3.10");
  EXPECT_EQ(vb::Format(1234567, "#'###'###"), "1'234'567");
}

TEST(Format, NumberPatternsOfTheParts) {
  // Digits fill the pattern from the right, and the leftmost placeholder takes all that remain. So
  // "#'###" turns 1234567 into 1234'567, and a second apostrophe needs the longer pattern. Halves
  // round away from zero, so 2.5 becomes 3, not the even 2. A value that rounds to zero loses its
  // minus sign, as -0.001 does. The point in "0.##" stays even when no decimals follow.
  struct Case {
    Variant value;
    const char* pattern;
    const char* text;
  } cases[] = {
      // fctFormatNumber: "#0.00" (then ".00" is cut by the caller)
      {3.1, "#0.00", "3.10"},
      {2, "#0.00", "2.00"},
      {2.5, "#0.00", "2.50"},
      {0.333, "#0.00", "0.33"},
      {0.004, "#0.00", "0.00"},
      {10, "#0.00", "10.00"},
      {1234.5, "#0.00", "1234.50"},
      {0.125, "#0.00", "0.13"},   // halves away from zero
      {2.675, "#0.00", "2.68"},   // on the 15-digit decimal value, as VB
      {0.1 + 0.2, "#0.00", "0.30"},
      {-1.5, "#0.00", "-1.50"},
      {-0.001, "#0.00", "0.00"},
      {0.995, "#0.00", "1.00"},
      {99.999, "#0.00", "100.00"},
      // nutrition facts: "##0"
      {0, "##0", "0"},
      {0.4, "##0", "0"},
      {0.5, "##0", "1"},
      {12.5, "##0", "13"},
      {2.5, "##0", "3"},
      {1234.4, "##0", "1234"},
      {-7.6, "##0", "-8"},
      // recipe text: "0.##" (the caller removes a final ".")
      {2, "0.##", "2."},
      {2.5, "0.##", "2.5"},
      {0.333, "0.##", "0.33"},
      {0.5, "0.##", "0.5"},
      {1.999, "0.##", "2."},
      {0.004, "0.##", "0."},
      // statistics: "#'###" and "#'###'###"
      {1234, "#'###", "1'234"},
      {999999, "#'###", "999'999"},
      {1234567, "#'###", "1234'567"},
      {1234567, "#'###'###", "1'234'567"},
      {12345678, "#'###'###", "12'345'678"},
      {999999999, "#'###'###", "999'999'999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vb::Format(c.value, c.pattern), c.text) << vb::CStr(c.value) << " with " << c.pattern;
}

TEST(Format, OtherNumberPatterns) {
  // A trailing comma divides by a thousand, so "#," shows 1234567 as 1235. Sections split by
  // semicolons serve positive, negative and zero values in turn; a negative section brings its own
  // sign, so -1.5 gives (1.50), while an empty one falls back to the first with a minus. "E+"
  // always writes the exponent's sign, but "e-" leaves it out for a positive exponent. True counts
  // as -1.
  struct Case {
    Variant value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {1234567, "#,##0", "1,234,567"},
      {1234.5, "#,##0.00", "1,234.50"},
      {0, "#,##0", "0"},
      {12, "#,##0", "12"},
      {-1234, "#,##0", "-1,234"},
      {1234567, "#,", "1235"},
      {42, "00000", "00042"},
      {0.5, "#.00", ".50"},
      {1.5, ".00", "1.50"},
      {0.25, "0%", "25%"},
      {0.125, "0.0%", "12.5%"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.00012, "0.00E+00", "1.20E-04"},
      {1234.5, "0.0e-0", "1.2e3"},
      {5, "\"n=\"0", "n=5"},
      {5, "0\\x", "5x"},
      {-1.5, "0.00;(0.00);\"zero\"", "(1.50)"},
      {0, "0.00;(0.00);\"zero\"", "zero"},
      {2, "0.00;(0.00);\"zero\"", "2.00"},
      {-2, "0;", "-2"},
      {1234.567, "Fixed", "1234.57"},
      {1234.567, "Standard", "1,234.57"},
      {0.5, "Percent", "50.00%"},
      {12345, "Scientific", "1.23E+04"},
      {0, "Yes/No", "No"},
      {-1, "True/False", "True"},
      {3, "On/Off", "On"},
      {2.5, "General Number", "2.5"},
      {2.5, "", "2.5"},
      {"3.1", "#0.00", "3.10"},  // numeric text formats as a number
      {"abc", "#0.00", "abc"},   // other text stays as it is
      {true, "0", "-1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vb::Format(c.value, c.pattern), c.text) << vb::CStr(c.value) << " with " << c.pattern;
  // Null and Empty give no text under an ordinary pattern; a fourth section supplies text for
  // Null.
  EXPECT_EQ(vb::Format(Variant::null(), "#0.00"), "");
  EXPECT_EQ(vb::Format(Variant(), "#0.00"), "");
  EXPECT_EQ(vb::Format(Variant::null(), "0;-0;0;\"none\""), "none");
}

TEST(Format, DatePatterns) {
  // The day, month, hour, minute and second all differ, so a mixed-up field shows in the text.
  const Variant d = vb::Variant::date(vb::serialFromParts({2001, 3, 9, 14, 5, 7}));
  // An "m" right after hours means minutes, otherwise the month, which is why "ddmmyy" and
  // "hhmmss" can use the same letters. The day of the year is 31 + 28 + 9 = 68. Weeks start on
  // Sunday and the first one holds 1 January, so 4 March opens week 10.
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"dd/mm/yyyy", "09/03/2001"},
      {"d/m/yy", "9/3/01"},
      {"hh:nn", "14:05"},
      {"hh:mm", "14:05"},  // m after h is minutes
      {"hh:nn:ss", "14:05:07"},
      {"ddmmyy", "090301"},
      {"hhmmss", "140507"},
      {"yyyy-mm-dd hh:nn:ss", "2001-03-09 14:05:07"},
      {"mmm", "Mar"},
      {"mmmm", "March"},
      {"ddd", "Fri"},
      {"dddd", "Friday"},
      {"d mmmm yyyy", "9 March 2001"},
      {"h:nn AM/PM", "2:05 PM"},
      {"h:nn am/pm", "2:05 pm"},
      {"h A/P", "2 P"},
      {"q", "1"},
      {"w", "6"},
      {"y", "68"},
      {"ww", "10"},
      {"Short Date", "09/03/2001"},
      {"Long Date", "Friday, 9 March 2001"},
      {"Medium Date", "09-Mar-01"},
      {"Short Time", "14:05"},
      {"Long Time", "14:05:07"},
      {"Medium Time", "02:05 PM"},
      {"General Date", "09/03/2001 14:05:07"},
      {"\"on\" dd/mm", "on 09/03"},
      {"ddddd", "09/03/2001"},
      {"ttttt", "14:05:07"},
      {"c", "09/03/2001 14:05:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::Format(d, c.pattern), c.text) << c.pattern;
}

TEST(Format, GeneralDateAndCStrOfDates) {
  // The general form leaves out a midnight time and also leaves out day zero. Serial 0 is both at
  // once, and then the time is shown, so the text is never empty.
  EXPECT_EQ(vb::CStr(vb::DateSerial(2001, 3, 9)), "09/03/2001");
  EXPECT_EQ(vb::CStr(vb::TimeSerial(14, 5, 7)), "14:05:07");
  EXPECT_EQ(vb::CStr(vb::Variant::date(vb::serialFromParts({2001, 3, 9, 14, 5, 7}))), "09/03/2001 14:05:07");
  EXPECT_EQ(vb::CStr(vb::Variant::date(0)), "00:00:00");
  EXPECT_EQ(vb::Format(vb::DateSerial(2001, 3, 9)), "09/03/2001");
}

TEST(Format, DatesFromTextAndNumbers) {
  // Under a date pattern, text is first read as a date and a number is taken as a serial; text
  // that can't be read comes back unchanged.
  EXPECT_EQ(vb::Format("2001-03-09 14:05:07", "Short Date"), "09/03/2001");
  EXPECT_EQ(vb::Format("2001-03-09", "dd/mm/yyyy"), "09/03/2001");
  EXPECT_EQ(vb::Format(36526, "dd/mm/yyyy"), "01/01/2000");
  EXPECT_EQ(vb::Format(Variant::date(36526.5), "0.00"), "36526.50");
  EXPECT_EQ(vb::Format("not a date", "dd/mm/yyyy"), "not a date");
}

TEST(Format, FollowsTheSettings) {
  vb::FormatSettings fs;
  // Within a pattern, the point, comma and slash are symbols that stand for the configured
  // separators, so the same patterns now give other characters. The apostrophe is a plain literal
  // and stays.
  fs.decimalSeparator = ',';
  fs.thousandsSeparator = '.';
  fs.dateSeparator = '.';
  fs.shortDatePattern = "dd/mm/yyyy";
  vb::ScopedFormatSettings scope(fs);
  EXPECT_EQ(vb::Format(3.1, "#0.00"), "3,10");
  EXPECT_EQ(vb::Format(1234567, "#,##0"), "1.234.567");
  EXPECT_EQ(vb::Format(1234567, "#'###'###"), "1'234'567");
  EXPECT_EQ(vb::Format(vb::DateSerial(2001, 3, 9), "Short Date"), "09.03.2001");
  EXPECT_EQ(vb::FormatNumber(1234.5, 2), "1.234,50");
}

TEST(Format, FormatNumberAndCurrency) {
  // After the number of decimals, 2 if omitted, the flags control the leading zero, parentheses
  // for negatives and the grouping. A negative amount has its minus before the currency sign, and
  // parentheses enclose both.
  struct Case {
    std::string got, want;
  } cases[] = {
      {vb::FormatNumber(1234.5, 2), "1,234.50"},
      {vb::FormatNumber(1234.5), "1,234.50"},
      {vb::FormatNumber(0.5, 2), "0.50"},
      {vb::FormatNumber(0.5, 2, false), ".50"},
      {vb::FormatNumber(-3, 2, true, true), "(3.00)"},
      {vb::FormatNumber(-3, 2), "-3.00"},
      {vb::FormatNumber(1234.5, 0), "1,235"},
      {vb::FormatNumber(1234.5, 1, true, false, false), "1234.5"},
      {vb::FormatNumber(-0.001, 2), "0.00"},
      {vb::FormatNumber("12.345", 2), "12.35"},
      {vb::FormatCurrency(12.5, 2), "$12.50"},
      {vb::FormatCurrency(1234.5), "$1,234.50"},
      {vb::FormatCurrency(-1, 2), "-$1.00"},
      {vb::FormatCurrency(-1, 2, true, true), "($1.00)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Format hands back "abc" and turns Null into empty text, but FormatNumber raises an error for
  // either.
  EXPECT_VB_ERROR(13, vb::FormatNumber("abc", 2));
  EXPECT_VB_ERROR(94, vb::FormatNumber(Variant::null(), 2));
}
