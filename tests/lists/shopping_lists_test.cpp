/*
 * Drives fmShopList, the window that manages the saved shopping lists, and checks its grid against
 * the Shop table and the items in Shopping, which belong to a list by Code. Tests that need lists
 * call addLists before opening the window; two start with an empty Shop table instead. Rows are
 * found by name because their order changes with the sorting. Names and confirmations are queued
 * before the click that asks for them, and the last test follows the path from here into the
 * editor fmShop.
 */
#include <gtest/gtest.h>

#include "lists/fmShop.h"
#include "lists/fmShopList.h"
#include "lists_env.h"

namespace {

using Names = std::vector<std::string>;

class ShopListTest : public lists_test::ListsTest {
 protected:
  // Lists: Party (oldest), bbq, Market (newest); Party holds two items.
  void addLists() {
    addShop(11, "Party", 45000.25);
    // The small b matters: sorted without regard to case bbq comes before Market, while by
    // character code it would come last.
    addShop(12, "bbq", 45001.5);
    addShop(13, "Market", 45002.75);
    addItem(11, "Bread", 2, "pc", 1.5, 3);
    addItem(11, "Milk", 1, vb::Variant::null(), 0, 0);
  }
  void addShop(long code, const std::string& name, double date) {
    insert("Shop", {{"Code", code}, {"Name", name}, {"Date", vb::Variant::date(date)}});
  }
  void addItem(long code, const vb::Variant& item, double qty, const vb::Variant& unit, double price, double total) {
    insert("Shopping",
           {{"Code", code}, {"Item", item}, {"Qty", qty}, {"Unit", unit}, {"Price", price}, {"Total", total}});
  }
  static Names names(fmShopList& f) { return gridColumn(f.ssShopList, 1); }
  void choose(fmShopList& f, const std::string& name) { f.ssShopList.clickRow(rowOf(f.ssShopList, 1, name)); }
};

TEST_F(ShopListTest, WithNoListsTheCommandsDoNothing) {
  fmShopList& f = open<fmShopList>();
  EXPECT_EQ(f.ssShopList.Rows(), 0);
  // Without a row to work on, these four commands end before any dialog, so no answer is queued.
  // cmdAdd is left out because it needs no list.
  for (vb::CommandButton* b : {&f.cmdShow, &f.cmdCopy, &f.cmdModify, &f.cmdDelete}) b->click();
  EXPECT_EQ(count("SELECT Count(*) FROM Shop"), 0);
}

// Newest first at opening; a heading alternates its two directions, and
// coming from the other heading starts ascending.
TEST_F(ShopListTest, HeadingClicksSortByNameOrDate) {
  addLists();
  fmShopList& f = open<fmShopList>();
  EXPECT_EQ(f.Caption(), fctGetText(1502));
  EXPECT_EQ(names(f), (Names{"Market", "bbq", "Party"}));
  // Market is dated 45002.75, but the cell shows the day alone, the same text as for 45002.
  EXPECT_EQ(f.ssShopList.cellDisplay(0, 2), vb::Format(vb::CDate(vb::Variant::date(45002)), "Short Date"));
  screenshot(f, "fmShopList");
  // The clicks run on one window, so each result depends on those before it. The fifth click shows
  // that a heading's last direction is not remembered: dates were descending after the second
  // click, yet start ascending again after the names.
  const std::vector<std::pair<int, Names>> clicks = {
      {2, {"Party", "bbq", "Market"}}, {2, {"Market", "bbq", "Party"}}, {1, {"bbq", "Market", "Party"}},
      {1, {"Party", "Market", "bbq"}}, {2, {"Party", "bbq", "Market"}}, {1, {"bbq", "Market", "Party"}}};
  for (const auto& [col, expected] : clicks) {
    f.ssShopList.clickHead(col);
    EXPECT_EQ(names(f), expected) << col;
  }
}

TEST_F(ShopListTest, AddCreatesAListAndCancelDoesNot) {
  fmShopList& f = open<fmShopList>();
  cancelName();
  f.cmdAdd.click();
  std::string seen = "?";
  answerName(" Weekend ", &seen);
  f.cmdAdd.click();
  // The "?" is overwritten by an empty text, so the dialog opened without a suggested name.
  EXPECT_EQ(seen, "");
  EXPECT_EQ(names(f), (Names{"Weekend"}));
  // count returns the first value of the query, here the code itself: the first list in an empty
  // table gets 11.
  EXPECT_EQ(count("SELECT Code FROM Shop"), 11);
}

TEST_F(ShopListTest, RenameSendsOnlyADifferentName) {
  addLists();
  fmShopList& f = open<fmShopList>();
  choose(f, "Party");
  std::string seen;
  answerName("Party", &seen);
  f.cmdModify.click();
  EXPECT_EQ(seen, "Party");
  // A change of case alone counts as a different name and is written.
  answerName("party");
  f.cmdModify.click();
  EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Shop WHERE Code=11")), "party");
  choose(f, "bbq");
  // Sets the text directly because no key types a quote into this dialog; one that gets there must
  // be stored unchanged.
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    e.txEdit.setText("The \"big\" one");
    e.cmdOK.click();
  });
  f.cmdModify.click();
  EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Shop WHERE Code=12")), "The \"big\" one");
}

TEST_F(ShopListTest, AFailingRenameIsReportedAndTheNameStays) {
  addLists();
  // The index makes the database refuse a second "Market", which gives the rename a real failure
  // to report.
  gdbRecipes.Execute("CREATE UNIQUE INDEX OneName ON Shop (Name)");
  fmShopList& f = open<fmShopList>();
  choose(f, "bbq");
  answerName("Market");
  fakes.msgbox.expect(vb::vbCritical, fctGetText(9350));
  f.cmdModify.click();
  EXPECT_EQ(names(f), (Names{"Market", "bbq", "Party"}));
}

TEST_F(ShopListTest, CopyMakesANewListWithTheSameItems) {
  addLists();
  fmShopList& f = open<fmShopList>();
  choose(f, "Party");
  std::string seen;
  answerName("Party again", &seen);
  f.cmdCopy.click();
  EXPECT_EQ(seen, "Party " + fctGetText(2490));
  // The copy is dated now, so it comes first in the newest-first order. It takes code 14, the next
  // after Market's 13.
  EXPECT_EQ(names(f).front(), "Party again");
  EXPECT_EQ(rows("SELECT Item, Qty, Unit, Price, Total FROM Shopping WHERE Code=14 ORDER BY Item"),
            (Names{"Bread|2|pc|1.5|3", "Milk|1||0|0"}));
  // The joined row text above shows Null and an empty string alike, so the Null unit needs its own
  // check.
  EXPECT_TRUE(scalar("SELECT Unit FROM Shopping WHERE Code=14 AND Item='Milk'").isNull());
  EXPECT_GT(vb::CDbl(scalar("SELECT Date FROM Shop WHERE Code=14")), 45002.75);  // dated now
  // A list without items gives an empty copy, without a message.
  choose(f, "bbq");
  answerName("bbq 2");
  f.cmdCopy.click();
  // Three lists and two copies.
  EXPECT_EQ(count("SELECT Count(*) FROM Shop"), 5);
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping WHERE Code=15"), 0);
}

TEST_F(ShopListTest, DeleteAsksForEachSelectedList) {
  addLists();
  fmShopList& f = open<fmShopList>();
  choose(f, "Party");
  f.ssShopList.ctrlClickRow(rowOf(f.ssShopList, 1, "bbq"));
  f.ssShopList.ctrlClickRow(rowOf(f.ssShopList, 1, "Market"));
  // The questions are queued in the order the rows were picked, not in the grid's order of Market,
  // bbq, Party.
  fakes.msgbox.expect(vb::vbYesNo, "Are you sure you want to delete \"Party\"").answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbYesNo, "Are you sure you want to delete \"bbq\"").answer(vb::vbNo);
  fakes.msgbox.expect(vb::vbYesNo, "Are you sure you want to delete \"Market\"").answer(vb::vbYes);
  f.cmdDelete.click();
  EXPECT_EQ(names(f), (Names{"bbq"}));
  // Both items belonged to Party and went with it; bbq stays but never had any.
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping"), 0);
}

// Show opens the editor on the chosen list and gives glngShopCode back.
TEST_F(ShopListTest, ShowOpensTheEditorAndRestoresTheCurrentList) {
  addLists();
  glngShopCode = 13;
  fmShopList& f = open<fmShopList>();
  choose(f, "Party");
  long shown = 0;
  fakes.modal.expect<fmShop>([&shown](fmShop& s) {
    // Read while the editor is open, because glngShopCode is 13 again once the click returns.
    shown = glngShopCode;
    EXPECT_EQ(s.ssShop.Rows(), 2);
    s.cmdOK.click();
  });
  f.cmdShow.click();
  EXPECT_EQ(shown, 11);
  EXPECT_EQ(glngShopCode, 13);
  fakes.modal.expect<fmShop>([](fmShop& s) { s.cmdOK.click(); });
  // A double-click on a row opens the editor too, without cmdShow.
  f.ssShopList.dblClickRow(rowOf(f.ssShopList, 1, "bbq"));
}

}  // namespace
