/*
 * Pins down how the vb functions convert, compare and join Variants, mostly through tables of
 * inputs and expected results. Failures are part of the contract: 6 is raised for overflow, 13 for
 * text of the wrong kind and 94 for Null. Strict conversions such as CDbl need the whole text to
 * be a number, while Val takes what it can from the front. The separators come from the current
 * format settings, except in Val and Str, which use the point.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "vb_test_util.h"

using vb::Variant;
using vb::VarType;

TEST(Convert, WholeNumberConversionsRoundHalvesToEven) {
  struct Case {
    Variant in;
    long cint;
  } cases[] = {
      {0.5, 0},     {1.5, 2},      {2.5, 2},       {-2.5, -2},     {-1.5, -2},   {3.5, 4},
      {0.49, 0},    {0.51, 1},     {-0.5, 0},      {32767.4, 32767}, {-32768.5, -32768},
      {"1.5", 2},   {" 2.5 ", 2},  {"-7", -7},     {true, -1},     {false, 0},   {Variant(), 0},
      {Variant::integer(12), 12},  {Variant::byte(200), 200},      {Variant::date(2.75), 3},
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. True is -1, Empty is 0, and a
  // date converts through its day number, 2.75 to 3.
  for (const auto& c : cases) EXPECT_EQ(vb::CInt(c.in), c.cint) << vb::CStr(c.in);
}

TEST(Convert, AcceptanceCases) {
  EXPECT_EQ(vb::CInt(0.5), 0);
  EXPECT_EQ(vb::CInt(1.5), 2);
  EXPECT_EQ(vb::CInt(2.5), 2);
  EXPECT_EQ(vb::CInt(-2.5), -2);
  EXPECT_VB_ERROR(6, vb::CInt(32767.5));
  EXPECT_EQ(vb::CLng("1.5"), 2);
  EXPECT_EQ(vb::Val("2abc"), 2);
  EXPECT_EQ(vb::Val(""), 0);
  EXPECT_EQ(vb::CStr(0.1 + 0.2), "0.3");
  EXPECT_EQ(vb::Str(5), " 5");
}

TEST(Convert, OverflowTypeMismatchAndNull) {
  struct Case {
    const char* what;
    long error;
    std::function<void()> f;
  } cases[] = {
      {"CInt(32767.5)", 6, [] { vb::CInt(32767.5); }},
      {"CInt(-32768.51)", 6, [] { vb::CInt(-32768.51); }},
      {"CInt(40000)", 6, [] { vb::CInt(40000); }},
      {"CLng(2147483647.5)", 6, [] { vb::CLng(2147483647.5); }},
      {"CLng(-2147483648.5)", 0, [] { vb::CLng(-2147483648.5); }},
      {"CByte(255.5)", 6, [] { vb::CByte(255.5); }},
      {"CByte(-0.6)", 6, [] { vb::CByte(-0.6); }},
      {"CByte(-0.5)", 0, [] { vb::CByte(-0.5); }},
      {"CInt(\"abc\")", 13, [] { vb::CInt("abc"); }},
      {"CInt(\"\")", 13, [] { vb::CInt(""); }},
      {"CLng(\"12x\")", 13, [] { vb::CLng("12x"); }},
      {"CDbl(\"1.2.3\")", 13, [] { vb::CDbl("1.2.3"); }},
      {"CDbl(\" \")", 13, [] { vb::CDbl(" "); }},
      {"CInt(Null)", 94, [] { vb::CInt(Variant::null()); }},
      {"CStr(Null)", 94, [] { vb::CStr(Variant::null()); }},
      {"CBool(\"maybe\")", 13, [] { vb::CBool("maybe"); }},
      {"CDbl(NaN) via CInt", 6, [] { vb::CInt(std::numeric_limits<double>::quiet_NaN()); }},
  };
  // The range is checked after rounding: 2147483647.5 rounds to 2147483648 and overflows, while
  // -2147483648.5 rounds to -2147483648 and fits. Likewise CByte(-0.5) is 0 but CByte(-0.6) is -1,
  // out of range.
  for (const auto& c : cases) EXPECT_EQ(vbtest::errorOf(c.f), c.error) << c.what;
}

TEST(Convert, CLngAndCByte) {
  EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum cannot
  // be written as a plain negated int literal.
  EXPECT_EQ(vb::CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(vb::CLng("  42  "), 42);
  EXPECT_EQ(vb::CLng("1,234"), 1234);  // thousands separator of the settings
  EXPECT_EQ(vb::CLng("&HFF"), 255);
  EXPECT_EQ(vb::CLng("&HFFFF"), -1);  // VB's Integer form
  EXPECT_EQ(vb::CByte(254.5), 254);
  EXPECT_EQ(vb::CByte(253.5), 254);
  EXPECT_EQ(vb::CByte(-0.5), 0);
}

TEST(Convert, StrictNumberFromText) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1", 1},         {"-1.5", -1.5}, {"+3", 3},       {" 7 ", 7},       {".5", 0.5},
      {"5.", 5},        {"1e3", 1000},  {"2.5E-1", 0.25}, {"1D2", 100},    {"12,345.5", 12345.5},
      {"&H10", 16},     {"&O10", 8},    {"", {}},        {" ", {}},        {"abc", {}},
      {"1a", {}},       {"1e", {}},     {"-", {}},       {".", {}},        {"1 2", {}},
      {",5", {}},       {"- 5", -5},
  };
  // The whole text must be used up: "1a" and "1e" give no value. D works as an exponent mark like
  // E, and a blank may follow the sign but not split the digits. IsNumeric has to agree in every
  // row.
  for (const auto& c : cases) {
    EXPECT_EQ(vb::parseNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(vb::IsNumeric(c.text), c.value.has_value()) << '"' << c.text << '"';
  }
}

TEST(Convert, DecimalCommaSettings) {
  vb::FormatSettings fs;
  fs.decimalSeparator = ',';
  fs.thousandsSeparator = '.';
  // The settings apply while this object lives, so it must stay a named variable for the rest of
  // the test.
  vb::ScopedFormatSettings scope(fs);
  EXPECT_EQ(vb::CDbl("1,5"), 1.5);
  // With the separators swapped the point groups thousands, so this is 1234.5.
  EXPECT_EQ(vb::CDbl("1.234,5"), 1234.5);
  EXPECT_EQ(vb::CStr(2.5), "2,5");
  EXPECT_EQ(vb::Str(2.5), " 2.5");   // Str always uses "."
  EXPECT_EQ(vb::Val("2,5"), 2);      // and so does Val
  EXPECT_EQ(vb::Val("2.5"), 2.5);
}

TEST(Convert, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2abc", 2},      {"", 0},          {"abc", 0},      {"  12  ", 12},   {" 1 2 3", 123},
      {"1.5kg", 1.5},   {"-3", -3},       {"+4", 4},       {"1e3x", 1000},   {"1e", 1},
      {"1.2.3", 1.2},   {".5", 0.5},      {"1,5", 1},      {"&HFF", 255},    {"&HFFFF", -1},
      {"&O17", 15},     {"&17", 15},      {"\t7\n8", 78},  {"--5", 0},       {"12 cups", 12},
      {"0.333", 0.333}, {"3/4", 3},
  };
  // Val ignores blanks, tabs and line feeds even between digits, so " 1 2 3" is 123, and stops at
  // the first character that cannot continue the number. An unfinished exponent is dropped, "1e"
  // giving 1, and text without a leading number gives 0, not an error.
  for (const auto& c : cases) EXPECT_EQ(vb::Val(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(vb::Val(2.5), 2.5);
  EXPECT_EQ(vb::Val(Variant()), 0);
  EXPECT_VB_ERROR(94, vb::Val(Variant::null()));
}

TEST(Convert, CStrOfNumbers) {
  struct Case {
    Variant in;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1.5, "1.5"},
      {-0.25, "-0.25"},
      {100.0, "100"},
      {0.0, "0"},
      {-0.0, "0"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {1.234e16, "1.234E+16"},
      {5.6789e-12, "5.6789E-12"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {3.141592653589793, "3.14159265358979"},
      {12.345678901234567, "12.3456789012346"},
      {Variant(42), "42"},
      {Variant::integer(-7), "-7"},
      {Variant::byte(255), "255"},
      {true, "True"},
      {false, "False"},
      {Variant(), ""},
      {"text", "text"},
  };
  // Numbers are written with at most 15 significant digits, which turns 0.30000000000000004 into
  // 0.3. The exponent form starts where plain digits would run past 15, at 1E+15, and for small
  // numbers below 0.0001.
  for (const auto& c : cases) EXPECT_EQ(vb::CStr(c.in), c.text);
}

TEST(Convert, StrPutsABlankBeforeNonNegativeNumbers) {
  struct Case {
    Variant in;
    const char* text;
  } cases[] = {
      {5, " 5"}, {-5, "-5"}, {0, " 0"}, {2.5, " 2.5"}, {-0.5, "-0.5"}, {0.1 + 0.2, " 0.3"}, {"7", " 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::Str(c.in), c.text);
}

TEST(Convert, IntFixRound) {
  struct Case {
    double x, intv, fix;
  } cases[] = {
      {2.5, 2, 2}, {-2.5, -3, -2}, {-2.0, -2, -2}, {0.9, 0, 0}, {-0.1, -1, 0}, {7, 7, 7},
  };
  // Int goes down and Fix goes towards zero, so they differ only for negative fractions: -2.5
  // gives -3 and -2.
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Int(c.x), c.intv) << c.x;
    EXPECT_EQ(vb::Fix(c.x), c.fix) << c.x;
  }
  EXPECT_EQ(vb::Round(2.5), 2);
  EXPECT_EQ(vb::Round(3.5), 4);
  EXPECT_EQ(vb::Round(1.2345, 2), 1.23);
  // 0.125 is exact in binary and so a true half, which goes to the even digit 2.
  EXPECT_EQ(vb::Round(0.125, 2), 0.12);
  EXPECT_EQ(vb::Sgn(-3), -1);
  EXPECT_EQ(vb::Sgn(0), 0);
}

TEST(Convert, CBool) {
  struct Case {
    Variant in;
    bool out;
  } cases[] = {
      {"True", true}, {"false", false}, {"TRUE", true}, {"0", false}, {"-1", true}, {"2", true},
      {0.0, false},   {0.1, true},      {Variant(), false}, {true, true},
  };
  // The words are matched without regard to case; other text counts as a number, and any value but
  // zero is true, even 0.1.
  for (const auto& c : cases) EXPECT_EQ(vb::CBool(c.in), c.out);
  EXPECT_EQ(vb::CStr(vb::CBool("True")), "True");
}

TEST(Convert, IsNumericIsNullIsEmpty) {
  EXPECT_TRUE(vb::IsNumeric(Variant()));
  EXPECT_TRUE(vb::IsNumeric(true));
  EXPECT_TRUE(vb::IsNumeric(1.5));
  EXPECT_FALSE(vb::IsNumeric(Variant::null()));
  EXPECT_FALSE(vb::IsNumeric(Variant::date(1)));
  EXPECT_TRUE(vb::IsNull(Variant::null()));
  EXPECT_FALSE(vb::IsNull(Variant()));
  EXPECT_TRUE(vb::IsEmpty(Variant()));
  // An empty string is a value of its own, not the Empty of an unset Variant.
  EXPECT_FALSE(vb::IsEmpty(""));
  EXPECT_EQ(vb::nullTo(Variant::null(), 0), Variant(0));
  EXPECT_EQ(vb::nullTo("x", 0), Variant("x"));
}

TEST(Convert, ComparisonOfVariants) {
  using vb::CompareMethod;
  struct Case {
    Variant a, b;
    std::optional<int> binary, text;
  } cases[] = {
      {1, 1.0, 0, 0},
      {1, 2, -1, -1},
      {"a", "b", -1, -1},
      {"B", "a", -1, 1},  // binary: "B" (66) < "a" (97); text: b > a
      {"Crème", "CRÈME", 1, 0},
      {"abc", "ab", 1, 1},
      {5, "5", 0, 0},  // numeric text against a number: numeric comparison
      {10, "9", 1, 1},
      {5, "abc", -1, -1},  // a number is less than a non-numeric text
      {"abc", 5, 1, 1},
      {Variant(), 0, 0, 0},
      {Variant(), "", 0, 0},
      {Variant(), Variant(), 0, 0},
      {Variant(), -1, 1, 1},
      {true, -1, 0, 0},
      {Variant::date(36526), 36526, 0, 0},
      {Variant::date(36526), "2000-01-01", 0, 0},
      {Variant::null(), 1, std::nullopt, std::nullopt},
      {Variant::null(), Variant::null(), std::nullopt, std::nullopt},
  };
  // Empty acts as 0 beside a number and as "" beside text. Numeric text compares by value with a
  // number, so 10 is above "9". In binary mode "Crème" is above "CRÈME" because r (114) follows R
  // (82). A Null on either side gives no result.
  for (const auto& c : cases) {
    // concatText builds the message because CStr would raise error 94 on the Null rows.
    EXPECT_EQ(vb::compare(c.a, c.b, CompareMethod::Binary), c.binary) << vb::concatText(c.a, c.b);
    EXPECT_EQ(vb::compare(c.a, c.b, CompareMethod::Text), c.text) << vb::concatText(c.a, c.b);
  }
  EXPECT_TRUE(vb::eq(1, 1.0));
  EXPECT_FALSE(vb::eq(Variant::null(), Variant::null()));
  // Both eq and ne are false when a side is Null, so one cannot be replaced by negating the other.
  EXPECT_FALSE(vb::ne(Variant::null(), 1));  // Null <> 1 is Null: an If takes Else
  EXPECT_TRUE(vb::lt(1, 2));
  EXPECT_TRUE(vb::le(2, 2));
  EXPECT_TRUE(vb::gt("b", "a"));
  EXPECT_TRUE(vb::ge("b", "B", CompareMethod::Text));
  // eqVariant keeps the Null that eq turns into false.
  EXPECT_TRUE(vb::eqVariant(Variant::null(), 1).isNull());
  EXPECT_EQ(vb::eqVariant(1, 1), Variant(true));
}

TEST(Convert, IsTrue) {
  EXPECT_FALSE(vb::isTrue(Variant::null()));
  EXPECT_FALSE(vb::isTrue(Variant()));
  EXPECT_FALSE(vb::isTrue(0));
  EXPECT_TRUE(vb::isTrue(-1));
  EXPECT_TRUE(vb::isTrue("True"));
  // Text that is neither a truth word nor a number raises an error instead of counting as false.
  EXPECT_VB_ERROR(13, vb::isTrue("Y"));
}

TEST(Convert, Concatenation) {
  EXPECT_EQ(vb::concat("a", 1), Variant("a1"));
  EXPECT_EQ(vb::concat(Variant::null(), "x"), Variant("x"));
  EXPECT_EQ(vb::concat("x", Variant::null()), Variant("x"));
  // One Null joins as empty text; only two give Null. concatText returns a plain empty text even
  // then.
  EXPECT_TRUE(vb::concat(Variant::null(), Variant::null()).isNull());
  EXPECT_EQ(vb::concat(Variant(), 2.5), Variant("2.5"));
  EXPECT_EQ(vb::concat(true, ""), Variant("True"));
  EXPECT_EQ(vb::concatText(Variant::null(), Variant::null()), "");
}

TEST(Convert, CVarHelpersKeepTheVbType) {
  EXPECT_EQ(vb::CVarInteger(2.5).type(), VarType::Integer);
  // The value is rounded to even, 2.5 to 2, before it is stored under the Integer type.
  EXPECT_EQ(vb::CVarInteger(2.5).rawInteger(), 2);
  EXPECT_EQ(vb::CVarLong("7").type(), VarType::Long);
  EXPECT_EQ(vb::CVarByte(7).type(), VarType::Byte);
}
