/*
 * Drives the shopping list editor fmShop through its controls and compares what the grid and the
 * total label show with the rows stored in Shopping. The fixture stores two lists, Party with two
 * items and Empty with none, and makes Party current through glngShopCode before a test opens the
 * window. Typed cells reach the database only when the row is left or edit mode ends, so the tests
 * type first, then move, then query. Dialog answers are queued on fakes ahead of the click that
 * needs them. The last test opens the list windows through the hooks other windows use.
 */
#include <gtest/gtest.h>

#include "browser/recipe_window_links.h"
#include "lists/fmCat.h"
#include "lists/fmReferenceList.h"
#include "lists/fmShop.h"
#include "lists/fmShopList.h"
#include "lists_env.h"
#include "shell/other_window_hooks.h"

namespace {

using Names = std::vector<std::string>;

class ShopEditorTest : public lists_test::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Party is dated a day before Empty, so with the newest list first the combo shows Empty in
    // row 0. That Party still opens is therefore due to glngShopCode and not to its place.
    insert("Shop", {{"Code", 11L}, {"Name", "Party"}, {"Date", vb::Variant::date(45000.5)}});
    insert("Shop", {{"Code", 12L}, {"Name", "Empty"}, {"Date", vb::Variant::date(45001.5)}});
    addItem("Bread", 2, "pc", 1.5, 3);
    addItem("Milk", 1, vb::Variant::null(), 0, 0);
    glngShopCode = 11;
  }
  // The total is stored as passed, not worked out, so a caller has to keep it equal to qty x price
  // (2 x 1.5 = 3 for Bread). The unit is a Variant so that Milk can have Null.
  void addItem(const std::string& item, double qty, const vb::Variant& unit, double price, double total) {
    insert("Shopping",
           {{"Code", 11L}, {"Item", item}, {"Qty", qty}, {"Unit", unit}, {"Price", price}, {"Total", total}});
  }
  // The shown cells of a row: Item, Qty, Unit, Price, Total.
  static Names shown(fmShop& f, long row) {
    Names cells;
    for (int c = 1; c <= 5; ++c) cells.push_back(f.ssShop.cellDisplay(row, c));
    return cells;
  }
  // Sorted by item, so front() is Bread, and a name starting with x comes last.
  Names stored(long list = 11) {
    return rows("SELECT Item, Qty, Unit, Price, Total FROM Shopping WHERE Code=" + std::to_string(list) +
                " ORDER BY Item");
  }
};

TEST_F(ShopEditorTest, OpensOnTheCurrentListWithItsTotal) {
  fmShop& f = open<fmShop>();
  EXPECT_EQ(f.sscmbShopList.Text(), "Party");
  EXPECT_EQ(shown(f, 0), (Names{"Bread", "2.00", "pc", "1.50", "3.00"}));
  // A zero price or total shows as blank, as does a Null unit, while the quantity keeps its two
  // decimals.
  EXPECT_EQ(shown(f, 1), (Names{"Milk", "1.00", "", "", ""}));
  EXPECT_EQ(f.lbTotal.Caption(), "3.00");
  EXPECT_FALSE(f.editMode());
  EXPECT_TRUE(f.ssShop.Columns(1).Locked());
  EXPECT_FALSE(f.ssShop.Columns(0).Visible());
  screenshot(f, "fmShop");

  f.sscmbShopList.chooseRow(0);  // Empty, the newest
  EXPECT_EQ(f.ssShop.Rows(), 0);
  EXPECT_EQ(f.lbTotal.Caption(), "0.00");
  // Choosing a list here changes only the window; the current list moves later, when the chosen
  // list is printed.
  EXPECT_EQ(glngShopCode, 11);
}

TEST_F(ShopEditorTest, AddGivesAnEmptyRowInEditMode) {
  fmShop& f = open<fmShop>();
  f.cmdAdd.click();
  ASSERT_EQ(f.ssShop.Rows(), 3);
  EXPECT_EQ(shown(f, 2), (Names{"", "0.00", "", "", ""}));
  EXPECT_EQ(f.ssShop.Row(), 2);
  EXPECT_EQ(f.ssShop.Col(), 1);
  EXPECT_TRUE(f.editMode());
  EXPECT_FALSE(f.ssShop.Columns(1).Locked());
  // The total stays locked even in edit mode because the row check computes it.
  EXPECT_TRUE(f.ssShop.Columns(5).Locked());
  EXPECT_FALSE(f.cmdAdd.Enabled() || f.cmdDelete.Enabled() || f.cmdMerge.Enabled());
  EXPECT_EQ(f.cmdModify.Caption(), fctGetText(2150));
  EXPECT_TRUE(f.cmdPrint.Enabled());
}

// The row check before a row is written: an empty quantity or price is 0,
// other text that is no number is refused and the item keeps its amount; the
// unit and the item take no more than their fields hold, the unit is
// trimmed, and the line total is Qty x Price with two decimals.
TEST_F(ShopEditorTest, TheRowCheckCompletesATypedRow) {
  fmShop& f = open<fmShop>();
  f.cmdAdd.click();
  f.ssShop.editCell(2, 1, std::string(60, 'x'));
  f.ssShop.editCell(2, 2, "3");
  // Nine characters are typed, the cell keeps " kilog", and trimming the blank leaves the five of
  // "kilog".
  f.ssShop.editCell(2, 3, " kilogram");  // the cell takes 6 characters
  f.ssShop.editCell(2, 4, "1.5");
  f.cmdModify.click();  // leaving edit mode writes the row being typed
  EXPECT_FALSE(f.editMode());
  EXPECT_EQ(f.cmdModify.Caption(), fctGetText(1901));
  EXPECT_EQ(stored().back(), std::string(50, 'x') + "|3|kilog|1.5|4.5");
  // Bread 3.00, Milk 0.00 and the new row 3 x 1.5 = 4.50.
  EXPECT_EQ(f.lbTotal.Caption(), "7.50");

  f.cmdModify.click();
  f.ssShop.editCell(0, 2, "lots");
  f.ssShop.editCell(0, 4, "");
  // Must be queued before clickRow, since leaving row 0 is what runs the check. "lots" is refused
  // and the quantity stays 2; the empty price becomes 0, so the total is 2 x 0 = 0.
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(9601));
  f.ssShop.clickRow(1);
  EXPECT_EQ(stored().front(), "Bread|2|pc|0|0");
  EXPECT_EQ(shown(f, 0), (Names{"Bread", "2.00", "pc", "", ""}));
  EXPECT_EQ(f.lbTotal.Caption(), "4.50");
}

TEST_F(ShopEditorTest, EnterInTheGridAddsAFurtherRow) {
  fmShop& f = open<fmShop>();
  f.cmdAdd.click();
  f.ssShop.editCell(2, 1, "Eggs");
  f.ssShop.pressKey(13, 0);
  EXPECT_TRUE(f.editMode());
  EXPECT_EQ(f.ssShop.Rows(), 4);
  EXPECT_EQ(f.ssShop.Row(), 3);
  // Enter has written the Eggs row before starting the next one; the fourth grid row is still
  // empty.
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping WHERE Item='Eggs'"), 1);
}

TEST_F(ShopEditorTest, DeleteRemovesTheSelectedRowsWithoutAQuestion) {
  fmShop& f = open<fmShop>();
  f.cmdDelete.click();  // nothing selected: nothing goes
  EXPECT_EQ(f.ssShop.Rows(), 2);
  f.ssShop.clickRow(0);
  f.cmdDelete.click();  // a clicked row is current, not selected
  EXPECT_EQ(f.ssShop.Rows(), 2);
  f.ssShop.clickRowHeader(0);
  f.ssShop.clickRowHeader(1, 2);  // Ctrl
  f.cmdDelete.click();
  EXPECT_EQ(f.ssShop.Rows(), 0);
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping"), 0);
  EXPECT_EQ(f.lbTotal.Caption(), "0.00");
}

TEST_F(ShopEditorTest, PrintPreviewsTheChosenListUnlessItIsEmpty) {
  // The hook outlives this test and its replacement refers to a local vector, so the installed one
  // has to be put back before the test returns.
  const auto installed = otherWindowHooks().showPreview;
  std::vector<long> shown;
  otherWindowHooks().showPreview = [&shown](vb::Form&) { shown.push_back(glngShopCode); };
  fmShop& f = open<fmShop>();
  f.cmdPrint.click();
  f.sscmbShopList.chooseRow(0);
  fakes.msgbox.expect(vb::vbInformation, fctGetText(2063));
  f.cmdPrint.click();
  // The empty list becomes current although only its message appears and no preview opens.
  EXPECT_EQ(glngShopCode, 12);
  otherWindowHooks().showPreview = installed;
  EXPECT_EQ(shown, (std::vector<long>{11}));
  EXPECT_EQ(gintPrintMode, 12);
}

// The main window's menus and the recipe window open these windows.
TEST_F(ShopEditorTest, TheHooksOpenTheListWindows) {
  std::vector<std::string> opened;
  // Looks cmdOK up by name, so one handler can close six different form types.
  auto closes = [&opened](vb::Form& f) {
    opened.push_back(f.Name());
    f.control<vb::CommandButton>("cmdOK").click();
  };
  fakes.modal.expect<fmCat>(closes);
  fakes.modal.expect<fmUnit>(closes);
  fakes.modal.expect<fmPort>(closes);
  fakes.modal.expect<fmChef>(closes);
  fakes.modal.expect<fmShop>(closes);
  fakes.modal.expect<fmShopList>(closes);
  OtherWindowHooks& hooks = otherWindowHooks();
  hooks.showCategoryList(nullptr);
  hooks.showUnitList(nullptr);
  hooks.showPortionUnitList(nullptr);
  hooks.showChefList(nullptr);
  recipeWindowLinks().showShop();
  recipeWindowLinks().showShopList();
  EXPECT_EQ(opened, (Names{"fmCat", "fmUnit", "fmPort", "fmChef", "fmShop", "fmShopList"}));
  answerName("Picnic");
  // The text is passed by reference and comes back replaced by the name entered.
  std::string text = "41";
  recipeWindowLinks().showEditName(text);
  EXPECT_EQ(text, "Picnic");
}

}  // namespace
