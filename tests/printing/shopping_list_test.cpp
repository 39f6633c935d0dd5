/*
 * Prints shopping lists through the preview form and checks columns, totals, page breaks and the
 * Print button. Rows go into the Shop and Shopping tables first; `preview` then sets the print
 * mode and shop code and fetches the form, which holds the laid out document. The layout depends
 * on the data: with prices there are five columns and a total, without them three columns and no
 * total. Mode 12 is the preview, and a successful print moves the form on to mode 11, which is why
 * a second click prints nothing.
 */
#include <cmath>

#include "data/globals.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "printing_env.h"

namespace {

class ShoppingListDocument : public PrintingTest {
 protected:
  // A list of `items`: item, quantity, unit, price, total (Null allowed).
  long addList(const vb::Variant& name, std::initializer_list<std::array<vb::Variant, 5>> items) {
    // Codes start at 11 and count up with `lists`, so a second list in the same test would get 12
    // and not share its items with the first.
    const long shop = 11 + lists++;
    insert("Shop", {{"Code", shop}, {"Name", name}, {"Date", vb::DateSerial(2026, 3, 14)}});
    for (const auto& i : items)
      insert("Shopping", {{"Code", shop}, {"Item", i[0]}, {"Qty", i[1]}, {"Unit", i[2]}, {"Price", i[3]}, {"Total", i[4]}});
    return shop;
  }
  fmPreview& preview(long shop) {
    // Both globals are set before the form is fetched, since callers read the finished document
    // straight from it.
    gintPrintMode = 12;
    glngShopCode = shop;
    return vb::form<fmPreview>();
  }
  long lists = 0;
};

TEST_F(ShoppingListDocument, PricedListHasFiveColumnsEmptyUnpricedCellsAndATotal) {
  const long shop = addList("Saturday market", {{"Flour", 2.0, "kg", 1.2, 2.4},
                                                {"Butter", 250.0, "g", 3.5, 3.5},
                                                {"Parsley", 1.0, "bunch", 0.0, vb::Variant::null()}});
  fmPreview& f = preview(shop);
  const prn::Document& doc = f.vsPrinter1.document();
  ASSERT_EQ(doc.pages.size(), 1u);
  const auto t = texts(doc.pages[0]);
  EXPECT_TRUE(inSequence(t, {text(1509), text(1522), text(1520), text(1523), text(1524)}));
  EXPECT_TRUE(inSequence(t, {"2.00", "kg", "Flour", vb::FormatNumber(1.2, 2), vb::FormatNumber(2.4, 2)}));
  // Unpriced: no zero amount after the item.
  EXPECT_TRUE(inSequence(t, {"1.00", "bunch", "Parsley", text(1524)}));
  // The total is 2.4 + 3.5 = 5.9; the Null total of the parsley adds nothing.
  EXPECT_TRUE(inSequence(t, {text(1524), vb::FormatCurrency(5.9, 2)}));
  // Header title, footer; rules under the heading and the total.
  EXPECT_EQ(f.documentTitle(), text(1502) + ":  Saturday market  (" + vb::Format(vb::DateSerial(2026, 3, 14), "Short Date") + ")");
  EXPECT_TRUE(doc.pages[0].contains(f.documentTitle()));
  EXPECT_TRUE(doc.pages[0].contains(text(1277)));
  ASSERT_EQ(doc.pages[0].lines.size(), 2u);
  // The rule starts 15 * 56.7 + 500 = 1350.5 to the right of the printable area's left edge.
  EXPECT_DOUBLE_EQ(doc.pages[0].lines[0].x1, doc.printable.x + 15 * 56.7 + 500);
  EXPECT_EQ(doc.pages[0].lines[0].width, 120);
  EXPECT_EQ(f.sbPreview.Panels(4).Text(), text(1274));
  savePages(doc, "shopping-list");
}

TEST_F(ShoppingListDocument, UnpricedListHasThreeColumnsAndNoTotal) {
  // A price of zero and a Null price both count as unpriced, so neither item brings back the price
  // columns. The list's own name is Null too.
  const long shop = addList(vb::Variant::null(), {{"Eggs", 6.0, vb::Variant::null(), 0.0, 0.0}, {"Milk", 1.5, "l", vb::Variant::null(), vb::Variant::null()}});
  fmPreview& f = preview(shop);
  const auto t = texts(f.vsPrinter1.document().pages[0]);
  EXPECT_TRUE(inSequence(t, {text(1509), text(1522), text(1520), "6.00", "Eggs", "1.50", "l", "Milk"}));
  EXPECT_EQ(std::count(t.begin(), t.end(), text(1524)), 0);
  // With a Null name nothing stands between the two spaces after the colon and the two before the
  // bracket, which makes four in a row.
  EXPECT_EQ(f.documentTitle().rfind(text(1502) + ":    (", 0), 0u);
  // Only the rule under the heading is left; the second one belongs to the total.
  EXPECT_EQ(f.vsPrinter1.document().pages[0].lines.size(), 1u);
}

TEST_F(ShoppingListDocument, ItemColumnIsAtMostSixTenthsOfTheWidth) {
  const long shop = addList("Long", {{std::string(50, 'W'), 1.0, "kg", 0.0, 0.0}});
  fmPreview& f = preview(shop);
  // The width left for the table is the page less the same rounded margin on both sides.
  const double W = f.vsPrinter1.PageWidth() - 2 * std::lround(15 * 56.7);
  for (const prn::TextItem& item : f.vsPrinter1.document().pages[0].texts)
    if (item.text.find("WWW") == 0) {
      EXPECT_LE(item.width, std::lround(W * 0.6));
    }
}

TEST_F(ShoppingListDocument, EmptyListSaysSoAndGivesFalse) {
  const long shop = addList("Nothing", {});
  // Fetched without `preview`: the mode is set only afterwards, so the direct call below shows the
  // message and returns the result. The message has to be expected before that call.
  fmPreview& f = vb::form<fmPreview>();
  fakes.msgbox.expect(vb::vbInformation, text(2063));
  gintPrintMode = 12;
  long code = shop;
  EXPECT_FALSE(f.fctPrintShoppingList(code));
}

TEST_F(ShoppingListDocument, PageBreaksRepeatHeaderAndFooterOnEveryPage) {
  const long shop = 11;
  insert("Shop", {{"Code", shop}, {"Name", "Party"}, {"Date", vb::DateSerial(2026, 3, 14)}});
  // Inserted one by one, because the initializer list that `addList` takes cannot be filled in a
  // loop.
  for (int i = 1; i <= 120; ++i)
    insert("Shopping", {{"Code", shop}, {"Item", "Item " + std::to_string(i)}, {"Qty", 1.0}, {"Unit", "kg"}, {"Price", 1.0}, {"Total", 1.0}});
  fmPreview& f = preview(shop);
  const prn::Document& doc = f.vsPrinter1.document();
  ASSERT_GE(doc.pages.size(), 2u);
  for (const prn::Page& page : doc.pages) {
    EXPECT_TRUE(page.contains("Party"));
    EXPECT_TRUE(page.contains(text(1277)));
    for (const prn::TextItem& item : page.texts)
      if (item.text.rfind("Item ", 0) == 0) {
        // Items must end above the lowest 17 * 56.7 = 963.9 of the page, also on pages that are
        // full.
        EXPECT_LE(item.y + item.height, doc.pageHeight - 17 * 56.7);
      }
  }
  EXPECT_TRUE(doc.pages.back().contains("Item 120"));
  EXPECT_EQ(f.sbPreview.Panels(1).Text(), text(1271) + " 1/" + std::to_string(doc.pages.size()));
  savePages(doc, "shopping-list-long");
}

TEST_F(ShoppingListDocument, PrintButtonPrintsOnceAndReportsARefusingPrinter) {
  const long shop = addList("Market", {{"Flour", 2.0, "kg", 1.2, 2.4}});
  fmPreview& f = preview(shop);
  f.Show();
  f.tlBarList.clickButton("Print");
  EXPECT_EQ(gintPrintMode, 11);
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_TRUE(printer.printed[0].pages[0].contains("Flour"));
  f.tlBarList.clickButton("Print");  // now a printer mode: nothing
  EXPECT_EQ(printer.printed.size(), 1u);

  // The first form is left in mode 11, where Print does nothing, so the refusal is tried on a
  // fresh form in mode 12.
  vb::release<fmPreview>();
  printer.accepts = false;
  fmPreview& again = preview(shop);
  again.Show();
  fakes.msgbox.expect(vb::vbExclamation, text(9400));
  again.tlBarList.clickButton("Print");
  EXPECT_EQ(again.sbPreview.Panels(4).Text(), text(9400));
  // Nothing went out: Print is ready to try again.
  printer.accepts = true;
  again.tlBarList.clickButton("Print");
  // One print from the first form, the refused attempt, which is recorded as well, and the
  // repeated one make three. Had the refusal changed the mode, the last click would have added
  // nothing.
  EXPECT_EQ(printer.printed.size(), 3u);
}

TEST_F(ShoppingListDocument, ItemsWithBarsAndSemicolonsPrintAsTyped) {
  const long shop = addList("Salt | pepper; more", {{"salt; pepper", 1.0, "l|kg", 0.0, 0.0}, {"oil", 2.0, "l", 0.0, 0.0}});
  fmPreview& f = preview(shop);
  const prn::Page& page = f.vsPrinter1.document().pages.at(0);
  EXPECT_TRUE(inSequence(texts(page), {"1.00", "l|kg", "salt; pepper", "2.00", "l", "oil"}));
  // The page header shows the whole title, not three parts of it.
  EXPECT_TRUE(page.contains(text(1502) + ":  Salt | pepper; more  ("));
}

}  // namespace
