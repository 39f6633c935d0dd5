/*
 * Checks the conversions between numeric quantities and their text: fractions for display, numbers
 * with two decimals, and typed fractions read back. The fixture fills the fraction tables before
 * each test.
 */
#include "data/quantities.h"

#include <gtest/gtest.h>

#include "platform/vb/format.h"

namespace {

class Quantities : public ::testing::Test {
 protected:
  void SetUp() override { subFillFractionTables(); }
};

TEST_F(Quantities, QtyToFractionTable) {
  const struct {
    double quantity;
    const char* shown;
  } cases[] = {
      {2.0, "2"},     {2.0005, "2"},     {0.5, "1/2"},    {0.3, "1/3"},     {0.999, "1"},
      {1.5, "1 1/2"}, {2.1, "2"},        {2.2, "2 1/4"},  {1.9, "2"},       {1.85, "1 3/4"},
      {1.875, "1 3/4"}, {0.0005, "0"},   {0.02, "1/50"},  {0.07, "1/10"},   {0.05, "1/50"},
      {-1.5, "-1 1/2"}, {-0.3, "-1/3"},  {-0.0005, "0"},  {0, "0"},
  };
  // The nearest fraction wins, and 1.875, halfway between 1 3/4 and 2, goes down. A small
  // remainder beside a whole number is dropped, so 2.1 gives 2, while 0.07 alone gives 1/10.
  for (const auto& c : cases) EXPECT_EQ(fctQtyToFraction(c.quantity), c.shown) << c.quantity;
}

TEST_F(Quantities, FormatNumberDropsOnlyTwoZeroDecimals) {
  EXPECT_EQ(fctFormatNumber(10), "10");
  EXPECT_EQ(fctFormatNumber(3.1), "3.10");
  EXPECT_EQ(fctFormatNumber(0.004), "0");
  EXPECT_EQ(fctFormatNumber(0.333), "0.33");
  vb::FormatSettings comma;
  comma.decimalSeparator = ',';
  comma.thousandsSeparator = '.';
  // The zero decimals must also be recognised after a comma: 2 formats as 2,00 and is cut to 2.
  vb::ScopedFormatSettings scoped(comma);
  EXPECT_EQ(fctFormatNumber(2), "2");
  EXPECT_EQ(fctFormatNumber(2.5), "2,50");
}

TEST_F(Quantities, FractionToNumberTable) {
  const struct {
    const char* typed;
    double number;
    const char* leftInArgument;
  } cases[] = {
      {"1 1/2", 1.5, "1/2"}, {" 3/4 ", 0.75, "3/4"},   {"2", 2, "2"},          {"1/0", 0, "1/0"},
      {"", 0, ""},           {"1/2 word", 0, "word"},   {"abc", 0, "abc"},      {"2.5", 2.5, "2.5"},
      {"0/0", 0, "0/0"},     {"1 x", 0, "1 x"},
  };
  for (const auto& c : cases) {
    // The function changes its argument, so each row needs its own string; "1 1/2" leaves only
    // "1/2" in it.
    std::string text = c.typed;
    EXPECT_DOUBLE_EQ(fctFractionToNumber(text), c.number) << '"' << c.typed << '"';
    EXPECT_EQ(text, c.leftInArgument) << '"' << c.typed << '"';
  }
}

}  // namespace
