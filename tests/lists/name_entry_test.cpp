#include <gtest/gtest.h>

#include "lists_env.h"

namespace {

using lists_test::ListsTest;

// The clean-up on OK: trimmed, runs of blanks shortened by three passes,
// then cut to the kind's limit (so a cut text may end in a blank).
TEST(NameCleanUp, TrimsCollapsesAndCuts) {
  struct Case {
    std::string typed;
    int kind;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"  two   words  ", CategoryName, "two words"},
      {"a" + std::string(9, ' ') + "b", CategoryName, "a  b"},  // 9 -> 5 -> 3 -> 2
      {"a" + std::string(8, ' ') + "b", CategoryName, "a b"},
      {"   ", ChefName, ""},
      {"tbsp xy", UnitName, "tbsp x"},
      {"kilo gram", UnitName, "kilo g"},
      {"abcde  fgh", UnitName, "abcde "},
      {std::string(60, 'x'), ChefName, std::string(50, 'x')},
      {std::string(45, 'x'), ShopListName, std::string(40, 'x')},
      {"Portionsgröße", PortionUnitName, "Portionsgr"},  // characters, not bytes
      {std::string(150, 'c'), CategoryName, std::string(100, 'c')},  // a category's name holds 100
  };
  for (const Case& c : cases) EXPECT_EQ(fctCleanName(c.typed, c.kind), c.expected) << "[" << c.typed << "]";
}

// Each mode gives its caption, help context and length limit, shows the
// current text with the caret after it, and hands the cleaned text back.
TEST_F(ListsTest, EveryModeSetsCaptionHelpAndLimit) {
  struct Case {
    int mode;
    std::string caption;
    long help;
    long limit;
  };
  const std::vector<Case> cases = {
      {11, fctGetText(2050), 108, 50}, {12, fctGetText(2051), 109, 50}, {13, fctGetText(2052), 111, 50},
      {21, fctGetText(2053), 120, 10}, {22, fctGetText(2054), 105, 10}, {23, fctGetText(2055), 106, 10},
      {31, fctGetText(2056), 123, 6},  {32, fctGetText(2057), 102, 6},  {33, fctGetText(2058), 103, 6},
      {41, fctGetText(2059), 91, 40},  {42, fctGetText(2060), 99, 40},  {45, fctGetText(2062), 98, 40},
      {51, "Add a new category", 108, 100}, {52, "Rename a category", 109, 100},
  };
  for (const Case& c : cases) {
    fakes.modal.expect<fmEdit>([&c](fmEdit& e) {
      EXPECT_EQ(e.Caption(), c.caption) << c.mode;
      EXPECT_EQ(e.HelpContextID(), c.help) << c.mode;
      EXPECT_EQ(e.cmdHelp.HelpContextID(), c.help) << c.mode;
      EXPECT_EQ(e.txEdit.MaxLength(), c.limit) << c.mode;
      EXPECT_EQ(e.txEdit.Text(), "old  name ");
      EXPECT_EQ(e.txEdit.SelStart(), 10);
      EXPECT_EQ(e.txEdit.SelLength(), 0);
      e.cmdOK.click();
    });
    const std::string expected = c.limit == 6 ? "old na" : "old name";
    EXPECT_EQ(fctAskName(c.mode, "old  name "), expected) << c.mode;
    EXPECT_FALSE(vb::isLoaded<fmEdit>());
  }
}

TEST_F(ListsTest, CancelCloseBoxAndBlankNamesHandBackNothing) {
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    vb::test::replaceText(e.txEdit, "Salt");
    e.cmdCancel.click();
  });
  EXPECT_EQ(fctAskName(31), "");
  fakes.modal.expect<fmEdit>([](fmEdit& e) { e.closeBox(); });
  EXPECT_EQ(fctAskName(32, "kg"), "");
  answerName("    ");
  EXPECT_EQ(fctAskName(41), "");
}

// Forbidden characters are swallowed when typed (with a beep when sound is
// on) but not removed from text that arrives otherwise; typing stops at the
// kind's limit.
TEST_F(ListsTest, TypingRefusesForbiddenCharactersAndStopsAtTheLimit) {
  fakes.modal.expect<fmEdit>([this](fmEdit& e) {
    e.txEdit.typeText("a*b#c@d&e?f\"g¶h");
    EXPECT_EQ(e.txEdit.Text(), "abcdefgh");
    EXPECT_EQ(fakes.beeper.count, 7);
    screenshot(e, "fmEdit");
    e.cmdOK.click();
  });
  EXPECT_EQ(fctAskName(11), "abcdefgh");

  gblnSound = false;
  fakes.modal.expect<fmEdit>([this](fmEdit& e) {
    e.txEdit.typeText("#gramme");
    EXPECT_EQ(e.txEdit.Text(), "gramme");  // 6 characters: the 7th is refused
    EXPECT_EQ(fakes.beeper.count, 7);
    e.txEdit.pasteText(" & co");
    e.cmdOK.click();
  });
  EXPECT_EQ(fctAskName(31), "gramme");

  fakes.modal.expect<fmEdit>([](fmEdit& e) { e.cmdOK.click(); });
  EXPECT_EQ(fctAskName(52, "Fish & chips"), "Fish & chips");
}

TEST_F(ListsTest, HelpOpensTopic47) {
  fakes.modal.expect<fmEdit>([this](fmEdit& e) {
    e.cmdHelp.click();
    EXPECT_EQ(fakes.help.lastContext(), 47);
    e.cmdCancel.click();
  });
  fctAskName(21);
}

}  // namespace
