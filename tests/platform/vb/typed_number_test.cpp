/*
 * Checks how numbers typed by a user are read when either a comma or a point may be the decimal
 * mark. Tables of text and expected value go through one helper, which takes the reader to test as
 * a function pointer. The quantity reader accepts what the number reader does and adds fractions.
 * A scoped decimal mark settles the ambiguous shapes, and the format settings have no influence.
 */
#include "platform/vb/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/vb/format.h"

namespace {

struct Case {
  std::string text;
  std::optional<double> value;
};

// Taking a pointer range lets a caller pass a whole table or the address of a single case.
void expectAll(const Case* begin, const Case* end, std::optional<double> (*read)(std::string_view)) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE("\"" + c->text + "\"");
    const auto got = read(c->text);
    // A mismatch leaves this helper at once, so the values below are read only when both exist,
    // and the remaining rows of that call are skipped.
    ASSERT_EQ(got.has_value(), c->value.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c->value);
    }
  }
}

}  // namespace

TEST(TypedNumber, ACommaGroupsThousandsOnlyBeforeExactlyThreeDigits) {
  // A comma groups thousands if one to three digits, not starting with zero, stand before it and
  // exactly three follow. So "1,500" is 1500, but "1234,567", "1,5000" and "0,500" have a decimal
  // comma.
  const Case cases[] = {
      {"1,5", 1.5},        {"1.5", 1.5},          {"2,5", 2.5},         {"2,50", 2.5},       {"1,500", 1500},
      {"12,345,678", 12345678}, {"1,500.25", 1500.25}, {"1234,567", 1234.567}, {"1,5000", 1.5}, {",5", 0.5},
      {".5", 0.5},         {"5.", 5},             {"5,", 5},            {" 7 ", 7},          {"-1,5", -1.5},
      {"+2", 2},           {"0", 0},              {"0,125", 0.125},     {"0,500", 0.5},
  };
  expectAll(std::begin(cases), std::end(cases), vb::readTypedNumber);
}

TEST(TypedNumber, AnythingElseIsNoNumber) {
  // Text is refused as a whole, never read up to the first bad character. Broken groups such as
  // "1,500,5" fail, as do exponents and hex notation.
  const Case cases[] = {
      {"", std::nullopt},      {"  ", std::nullopt},     {"abc", std::nullopt},    {"2abc", std::nullopt},
      {",", std::nullopt},     {".", std::nullopt},      {"1,500,5", std::nullopt}, {"1.5,5", std::nullopt},
      {"1,5.2", std::nullopt}, {"1.2.3", std::nullopt},  {"1e3", std::nullopt},    {"&H10", std::nullopt},
      {"1 2", std::nullopt},   {"1/2", std::nullopt},    {"--1", std::nullopt},    {"0,125,000", std::nullopt},
  };
  expectAll(std::begin(cases), std::end(cases), vb::readTypedNumber);
}

TEST(TypedNumber, QuantitiesAlsoTakeFractions) {
  // A fraction may follow a whole number, so "2 1/4" is 2 + 1 / 4 = 2.25. A zero denominator, a
  // leading minus or any text after the fraction makes it unreadable.
  const Case cases[] = {
      {"1 1/2", 1.5},          {" 3/4 ", 0.75},         {"2 1/4", 2.25},     {"1 / 2", 0.5},   {"1,5", 1.5},
      {"1,500", 1500},         {"0,125", 0.125},        {"2", 2},                {"1/0", std::nullopt}, {"1/2 cup", std::nullopt},
      {"a 1/2", std::nullopt}, {"1/2/3", std::nullopt}, {"-1/2", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
  };
  expectAll(std::begin(cases), std::end(cases), vb::readTypedQuantity);
}

// Only "1,500" reads two ways; the user's decimal mark decides it, and every
// other shape reads alike in both.
TEST(TypedNumber, TheUsersDecimalMarkDecidesACommaBeforeThreeDigits) {
  struct Row {
    const char* text;
    std::optional<double> pointLocale, commaLocale;
  } rows[] = {
      {"1,500", 1500, 1.5},         {"1,250", 1250, 1.25},       {"-1,750", -1750, -1.75},
      {"0,750", 0.75, 0.75},        {"1,5", 1.5, 1.5},           {"0,125", 0.125, 0.125},
      {"1.000", 1, 1},              {"1,500.5", 1500.5, 1500.5}, {"12,345,678", 12345678, 12345678},
      {"1234,567", 1234.567, 1234.567}, {"1,500,5", std::nullopt, std::nullopt},
  };
  for (const Row& r : rows) {
    for (const char mark : {'.', ','}) {
      SCOPED_TRACE(std::string("\"") + r.text + "\" where the decimal mark is " + mark);
      vb::ScopedTypedDecimalMark scoped(mark);
      // Selects the expected value for the mark in force; both readers must then agree on it.
      const Case number{r.text, mark == ',' ? r.commaLocale : r.pointLocale};
      expectAll(&number, &number + 1, vb::readTypedNumber);
      expectAll(&number, &number + 1, vb::readTypedQuantity);
    }
  }
  vb::ScopedTypedDecimalMark comma(',');
  // The mark applies inside fractions too: 1 + 1.5 / 2 = 1.75, where a decimal point would make it
  // 1 + 1500 / 2 = 751.
  const Case fraction{"1 1,500/2", 1.75};
  expectAll(&fraction, &fraction + 1, vb::readTypedQuantity);
}

TEST(TypedNumber, ReadsTheSameWhateverTheFormatSettings) {
  vb::FormatSettings comma;
  comma.decimalSeparator = ',';
  comma.thousandsSeparator = '.';
  vb::ScopedFormatSettings scoped(comma);
  EXPECT_EQ(vb::readTypedNumber("1,5"), 1.5);
  EXPECT_EQ(vb::readTypedNumber("1.5"), 1.5);
  // Still 1500 although the format settings use a decimal comma, since only the typed decimal mark
  // could make it 1.5.
  EXPECT_EQ(vb::readTypedNumber("1,500"), 1500);
}
