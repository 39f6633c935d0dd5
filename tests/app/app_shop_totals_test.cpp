// A shopping list's totals: each line is its stored quantity times its
// price (or the quantity typed over it), rounded once to cents, alike on
// screen, in the database and on paper, and the list's total is the sum of
// its lines.

#include "app_env.h"

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS) && defined(COOKVAULT_APP_HAS_PRINTING)

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "lists/fmShop.h"
#include "platform/jet/dao.h"
#include "platform/print/testing.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "printing/fmPreview.h"
#include "shop_flow.h"
#include "support/pdf_text.h"
#include "user_input.h"

namespace {

// One item: what is stored before (quantity, price), what the user types
// into the quantity and price cells ("" leaves the cell as it shows), and
// the total the line then has.
struct Line {
  const char* item;
  double storedQty, storedPrice;
  const char* typedQty;
  const char* typedPrice;
  double qty, price;  // stored afterwards when typed
  const char* total;
};

const Line lines[] = {
    // The cell shows 0.38 and 2.67: the stored amounts count.
    {"flour", 0.375, 0, "", "5.60", 0.375, 5.6, "2.10"},
    {"sugar", 8.0 / 3, 0, "", "3", 8.0 / 3, 3, "8.00"},
    // A price shown as 1.13 stays 1.125 when only the quantity is typed.
    {"butter", 3, 1.125, "2", "", 2, 1.125, "2.25"},
    // A typed quantity counts as typed.
    {"milk", 0.375, 0, "0.5", "5.60", 0.5, 5.6, "2.80"},
    {"cream", 0, 0, "2 2/3", "3", 8.0 / 3, 3, "8.00"},
    // Halves of a cent go up, however the product falls in binary.
    {"eggs", 1.5, 0, "", "0.45", 1.5, 0.45, "0.68"},
    {"yeast", 0.3, 0, "", "2.25", 0.3, 2.25, "0.68"},
};

// A number as SQL text that reads back as the same double.
std::string exact(double v) {
  char text[40];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

class ShopTotals : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    printer.installed = false;
    ASSERT_TRUE(startProgram());
  }
  prn::test::FakePrinter printer;
  user::RealModalWindows modals;
};

// Fault: the line total was computed from the quantity as the cell shows it
// (0.375 cup at 5.60 gave 2.13, 2 2/3 cups at 3.00 gave 8.01), and the list's
// total and the printed list followed the wrong lines.
TEST_F(ShopTotals, ALineIsItsAmountTimesItsPriceOnScreenInTheFileAndOnPaper) {
  std::vector<std::string> items;
  for (const Line& l : lines)
    items.push_back(std::string("'") + l.item + "', " + exact(l.storedQty) + ", 'cup', " + exact(l.storedPrice) + ", " +
                    exact(l.storedQty * l.storedPrice));
  const std::string pdf = temp.file("totals.pdf");
  std::string shownTotal;
  std::vector<std::string> shownLines;
  inShoppingList(items, [&](fmShop& f) {
    for (long row = 0; row < f.ssShop.Rows(); ++row) {
      const std::string item = f.ssShop.cellDisplay(row, 1);
      for (const Line& l : lines) {
        if (item != l.item) continue;
        for (const auto& [col, typed] : {std::pair<int, const char*>{2, l.typedQty}, {4, l.typedPrice}}) {
          if (!*typed) continue;
          user::clickCell(f.ssShop, row, col);
          user::type(typed);
        }
      }
    }
    user::click(f.cmdModify);  // the last line is written
    for (long row = 0; row < f.ssShop.Rows(); ++row) shownLines.push_back(f.ssShop.cellDisplay(row, 1) + " " + f.ssShop.cellDisplay(row, 5));
    shownTotal = f.lbTotal.Caption();
    user::whenModal<fmPreview>([&](fmPreview& p) {
      fakes.files.expectSave(pdf);
      user::clickToolbarButton(p.tlBarList, "Print");
      if (p.loaded()) user::clickToolbarButton(p.tlBarList, "Close");
    });
    user::click(f.cmdPrint);
  });

  double sum = 0;
  const std::string paper = testing_support::pdfText(pdf);
  for (const Line& l : lines) {
    SCOPED_TRACE(l.item);
    const std::string where = " FROM Shopping WHERE Item = '" + std::string(l.item) + "'";
    // What was not typed stays as it was stored, to the last digit.
    const double qty = vb::CDbl(scalar("SELECT Qty" + where)), price = vb::CDbl(scalar("SELECT Price" + where));
    if (*l.typedQty) EXPECT_NEAR(qty, l.qty, 1e-12);
    else EXPECT_EQ(qty, l.storedQty) << "the quantity changed";
    if (*l.typedPrice) EXPECT_NEAR(price, l.price, 1e-12);
    else EXPECT_EQ(price, l.storedPrice) << "the price changed";
    EXPECT_EQ(vb::CDbl(scalar("SELECT Total" + where)), vb::CDbl(std::string(l.total))) << "in the file";
    EXPECT_NE(std::find(shownLines.begin(), shownLines.end(), std::string(l.item) + " " + l.total), shownLines.end())
        << "on screen";
    EXPECT_NE(paper.find(std::string(l.item) + " " + vb::Format(l.price, "#0.00") + " " + l.total), std::string::npos)
        << "on paper:\n" << paper;
    sum += vb::CDbl(std::string(l.total));
  }
  EXPECT_EQ(shownTotal, vb::Format(sum, "#0.00"));
  EXPECT_NE(paper.find(vb::FormatCurrency(sum, 2)), std::string::npos) << paper;
}

// Fault: a recipe added again to a list where its line has a price set the
// line's total to the unrounded product. The total is rounded to cents.
TEST_F(ShopTotals, ARecipeAddedAgainKeepsItsLineTotalInCents) {
  const std::string recipe = std::to_string(glngCurrentRecipeCode);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 3 WHERE Code = " + recipe);
  gdbRecipes.Execute("UPDATE Details SET Qty = 0.125 WHERE CodeRecipe = " + recipe);
  fmRecipe2& r = chooseEmptyList(11);
  fakes.msgbox.expect(vb::vbOKOnly);  // the lines added
  user::clickToolbarButton(r.tlbarShop, "AddToShop");
  ASSERT_GT(count("Shopping"), 0);
  gdbRecipes.Execute("UPDATE Shopping SET Price = 5.6");
  fakes.msgbox.expect(vb::vbYesNo).answer(vb::vbYes);  // lines join their items
  fakes.msgbox.expect(vb::vbOKOnly);
  user::clickToolbarButton(r.tlbarShop, "AddToShop");
  jet::Recordset rows = gdbRecipes.OpenRecordset("SELECT Item, Qty, Price, Total FROM Shopping", jet::dbOpenSnapshot);
  for (; !rows.Eof(); rows.MoveNext()) {
    const double qty = vb::CDbl(rows.Fields("Qty").Value()), price = vb::CDbl(rows.Fields("Price").Value());
    EXPECT_EQ(vb::CDbl(rows.Fields("Total").Value()), std::round(qty * price * 100) / 100)
        << vb::CStr(rows.Fields("Item").Value()) << ": " << qty << " at " << price;
  }
}

// Fault: the list's total added the stored line totals as they were, so an
// old list whose totals were stored unrounded (three lines of a third) showed
// and printed 1.00 under three lines of 0.33. Each line counts in cents, as
// it shows, and only viewing the list changes nothing stored.
TEST_F(ShopTotals, AnOldListsUnroundedTotalsAddUpInCents) {
  const std::string third = exact(1.0 / 3);
  std::vector<std::string> items;
  for (const char* item : {"tea", "rice", "salt"})
    items.push_back(std::string("'") + item + "', 1, 'box', " + third + ", " + third);
  const std::string pdf = temp.file("old.pdf");
  std::string shown;
  openShoppingList(items, [&](fmShop& f) {
    shown = f.lbTotal.Caption();
    user::whenModal<fmPreview>([&](fmPreview& p) {
      fakes.files.expectSave(pdf);
      user::clickToolbarButton(p.tlBarList, "Print");
      if (p.loaded()) user::clickToolbarButton(p.tlBarList, "Close");
    });
    user::click(f.cmdPrint);
  });
  EXPECT_EQ(shown, "0.99");
  const std::string paper = testing_support::pdfText(pdf);
  EXPECT_NE(paper.find("tea 0.33 0.33"), std::string::npos) << paper;
  EXPECT_NE(paper.find(vb::FormatCurrency(0.99, 2)), std::string::npos) << paper;
  EXPECT_EQ(paper.find(vb::FormatCurrency(1.0, 2)), std::string::npos) << paper;
  EXPECT_EQ(rowsOf("SELECT Count(*) FROM Shopping WHERE Total = " + third), std::vector<std::string>{"3"});
}

}  // namespace

#endif
