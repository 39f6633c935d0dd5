/*
 * Checks the plain functions that turn stored or typed recipe text into what the window shows:
 * note steps, scaled quantities, servings, label text and shopping list counts. They take values
 * and return values, so the tests need neither a window nor a database. Larger cases sit in
 * tables, and SCOPED_TRACE names the input that failed. Two number readers are covered, and they
 * differ on purpose in how they treat bad text.
 */
#include "browser/recipe_display_rules.h"

#include <gtest/gtest.h>

#include "data/globals.h"

using namespace browser;

namespace {
const std::string P = "\xC2\xB6";  // paragraph mark
const std::string E = "\xC2\xA4";  // end mark
}  // namespace

// Two marks in a row keep an empty step between them, while one closing mark adds none. Blanks
// around a step are trimmed, and a paragraph mark after the end mark no longer splits anything.
TEST(NoteSteps, SplitAtParagraphMarksAndCutAtTheEndMark) {
  struct Case {
    std::string note;
    std::vector<std::string> steps;
  } cases[] = {
      {"a" + P + P + "b", {"a", "", "b"}},
      {"a" + P + "b" + P, {"a", "b"}},
      {"one step", {"one step"}},
      {E + "hidden", {}},
      {"", {}},
      {" a " + P + " b" + E + "gone" + P + "x", {"a", "b"}},
      {"Mix & bake", {"Mix & bake"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(fctNoteSteps(c.note), c.steps);
  }
}

// The stored quantity is for one serving: 0.125 x 4 = 0.5, shown as 1/2 in display 1, and 0.25 x 3
// stays 0.75 in display 0. A zero result gives an empty cell, not "0".
TEST(QuantityCell, ScaledToTheServingsInBothDisplays) {
  EXPECT_EQ(fctQuantityCellText("0.5", 4, 1), "2");
  EXPECT_EQ(fctQuantityCellText("0.5", 4, 0), "2");
  EXPECT_EQ(fctQuantityCellText("0.25", 3, 0), "0.75");
  EXPECT_EQ(fctQuantityCellText("0.125", 4, 1), "1/2");
  EXPECT_EQ(fctQuantityCellText("0", 4, 1), "");
  EXPECT_EQ(fctQuantityCellText("", 4, 0), "");
  EXPECT_EQ(fctQuantityCellText("0.5", 0, 0), "");
}

// A single comma or point is the decimal mark, so "1,500" is 1.5 and not 1500. Text with two marks
// is refused with nullopt, which callers must keep apart from the 1 given for empty or zero.
TEST(Servings, EmptyAndZeroBecomeOneAndNonNumbersAreRefused) {
  struct Case {
    std::string text;
    std::optional<double> servings;
  } cases[] = {{"", 1},          {" ", 1},          {"0", 1},     {"0.0", 1},          {"0,0", 1},
               {"4", 4},         {"2,5", 2.5},      {"2.5", 2.5}, {"1,500", 1.5},      {"1.500", 1.5},
               {"1 1/2", std::nullopt}, {"abc", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
               {"1,2.5", std::nullopt}, {"-3", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fctServingsFromText(c.text), c.servings);
  }
}

// Unlike fctServingsFromText this never refuses. Marks left of the last one are dropped, so
// "1.234,5" gives 1234.5, and text without digits gives 0.
TEST(ParseNumber, RightmostMarkIsTheDecimalMark) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {{"1,5", 1.5}, {"1.5", 1.5}, {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"25%", 25},
               {"&5", 5},    {"", 0},      {"abc", 0},          {"1,500", 1.5},      {"12", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(fctParseNumber(c.text), c.value);
  }
}

// A label takes a single ampersand as the sign of an access key, so it has to be doubled to
// appear.
TEST(LabelText, AmpersandShowsAsItStands) { EXPECT_EQ(fctLabelText("A & B"), "A && B"); }

TEST(ShopStats, CountThenWordsOrEmpty) {
  const ShopStats three = fctShopStatsText(3, "3/15/2023");
  EXPECT_EQ(three.count, "3");
  EXPECT_EQ(three.words, " ingredients  [3/15/2023]");
  const ShopStats empty = fctShopStatsText(0, "3/15/2023");
  EXPECT_EQ(empty.count, "");
  EXPECT_EQ(empty.words, "(empty)  [3/15/2023]");
}
