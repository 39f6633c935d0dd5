// No amount is cut: in each grid of amounts, at the window's default size,
// the column is at least as wide as each amount it shows needs in the
// grid's font, and the name column gives the room. Amounts scaled by the
// servings typed, linked quantities, amounts typed into a cell.

#include <QFontMetricsF>
#include <QStyle>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "user_input.h"

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)

#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmUSDANutrient.h"
#include "editor_flow.h"
#include "lists/fmShop.h"
#include "platform/print/testing.h"
#include "printing/fmPreview.h"
#include "shell/fmProcess.h"
#include "shop_flow.h"
#include "support/pdf_text.h"

namespace {

using user::keys;

QTableView* tableOf(vb::DataGrid& grid) { return user::widgetOf(grid)->findChild<QTableView*>(); }

// Every text the column shows fits its cell: the text in the grid's font,
// the style's margin either side and the grid line. `amounts` are among the
// texts shown.
void expectWhole(vb::DataGrid& grid, int col, const std::vector<std::string>& amounts) {
  QTableView* table = tableOf(grid);
  ASSERT_TRUE(table);
  ASSERT_FALSE(table->isColumnHidden(col)) << grid.Name() << " column " << col;
  const QFontMetricsF fm(table->font());
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  std::vector<std::string> shown;
  for (long row = 0; row < grid.Rows(); ++row) {
    const std::string text = grid.cellDisplay(row, col);
    shown.push_back(text);
    const int needs = static_cast<int>(std::ceil(fm.horizontalAdvance(QString::fromStdString(text)))) + 2 * margin + 1;
    EXPECT_GE(table->columnWidth(col), needs) << grid.Name() << " column " << col << " cuts \"" << text << "\"";
  }
  for (const std::string& a : amounts)
    EXPECT_NE(std::find(shown.begin(), shown.end(), a), shown.end()) << grid.Name() << " column " << col << " shows no " << a;
}

// The room an amount takes comes from the name column: the shown columns
// together are as wide as the layout made them.
void expectSameWidthInAll(vb::DataGrid& grid) {
  QTableView* table = tableOf(grid);
  ASSERT_TRUE(table);
  int laidOut = 0, shown = 0;
  for (int c = 0; c < grid.columnCount(); ++c) {
    if (table->isColumnHidden(c)) continue;
    laidOut += static_cast<int>(std::lround(grid.Columns(c).Width() / 15));
    shown += table->columnWidth(c);
  }
  EXPECT_NEAR(shown, laidOut, 2) << grid.Name();
}

class AmountWidths : public AppFlow {
 protected:
  // The positions of the recipe's first three lines.
  std::vector<std::string> firstLines(long recipe) {
    std::vector<std::string> positions;
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Position FROM Details WHERE CodeRecipe = " + std::to_string(recipe) + " ORDER BY Position", jet::dbOpenSnapshot);
    for (; !rs.Eof() && positions.size() < 3; rs.MoveNext()) positions.push_back(vb::CStr(rs.Fields(0).Value()));
    return positions;
  }
  void setLine(const std::string& position, const std::string& values) {
    gdbRecipes.Execute("UPDATE Details SET " + values + " WHERE CodeRecipe = " + std::to_string(glngCurrentRecipeCode) +
                       " AND Position = " + position);
  }
};

// Fault: the recipe window's Qty column showed "112.…" for 112.50 g, and
// "333.…" and "166.…" for a stew at 4 servings.
TEST_F(AmountWidths, TheRecipeWindowShowsScaledAmountsWhole) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  const long recipe = glngCurrentRecipeCode;
  const std::vector<std::string> lines = firstLines(recipe);
  ASSERT_EQ(lines.size(), 3u);
  setLine(lines[0], "Qty = 112.5");
  setLine(lines[1], "Qty = " + vb::CStr(vb::Variant(250.0 / 3)));
  setLine(lines[2], "Qty = " + vb::CStr(vb::Variant(125.0 / 3)));

  user::activate(r);
  for (const auto& [servings, amounts] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"1", {"112.50", "83.33", "41.67"}}, {"4", {"450", "333.33", "166.67"}}}) {
    user::click(r.txPortionV);
    keys("{Ctrl+A}" + servings + "{Return}");
    EXPECT_EQ(rowsOf("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe)),
              std::vector<std::string>{servings});
    expectWhole(r.ssIngredients, 0, amounts);
    expectSameWidthInAll(r.ssIngredients);
  }
  screenshot(r, "recipe-window-amounts-4-servings");

  // The width follows the window's size.
  r.setWidth(r.Width() * 0.8);
  expectWhole(r.ssIngredients, 0, {"333.33"});
}

// Fault: the editor's nutrient grid showed "…" for every linked quantity
// that is not whole (0.25, 1.5, 3.9).
TEST_F(AmountWidths, TheEditorsGridsShowLinkedAndTypedAmountsWhole) {
  ASSERT_TRUE(startProgram());
  const long recipe = glngCurrentRecipeCode;
  const std::vector<std::string> lines = firstLines(recipe);
  ASSERT_EQ(lines.size(), 3u);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
  setLine(lines[0], "Qty = " + vb::CStr(vb::Variant(250.0 / 3)) + ", QtyW = 0.25");
  setLine(lines[1], "QtyW = 1.5");
  setLine(lines[2], "QtyW = 3.9");
  vb::form<fmRecipe2>().subShowIngredients(glngCurrentRecipeCode);

  user::RealModalWindows modals;
  ::inEditor(5, [&](fmEditRecipe& e) {
    expectWhole(e.ssItemNut, 9, {"0.25", "1.5", "3.9"});
    expectWhole(e.ssItemNut, 2, {"333.33"});
    expectSameWidthInAll(e.ssItemNut);
    screenshot(e, "editor-nutrient-amounts");
    // A wider quantity typed: the column follows once the line is written.
    user::clickCell(e.ssItemNut, 1, 9);
    keys("1234.75{Down}");
    expectWhole(e.ssItemNut, 9, {"1234.75"});

    user::clickTab(e.tabDetails, 2);
    expectWhole(e.ssItem, 2, {"333.33"});
    user::clickCell(e.ssItem, 2, 2);
    keys("12345.75{Down}");
    expectWhole(e.ssItem, 2, {"12345.75"});
    expectSameWidthInAll(e.ssItem);
  });
  EXPECT_EQ(rowsOf("SELECT QtyW FROM Details WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + lines[1]),
            std::vector<std::string>{"1234.75"});
  EXPECT_EQ(rowsOf("SELECT Qty * 4 FROM Details WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + lines[2]),
            std::vector<std::string>{"12345.75"});
}

// Fault: with more lines than it shows, the recipe window's grid showed a
// sideways scroll bar over its last row: its columns, each rounded to the
// pixel, ended a pixel past the room laid out for them. At any window width
// they fit, and scrolled down the last line shows whole.
TEST_F(AmountWidths, TheRecipeWindowsLongGridNeedsNoSidewaysBar) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  const long recipe = glngCurrentRecipeCode;
  const long top = vb::CLng(scalar("SELECT Max(Position) FROM Details"));
  for (int i = 1; i <= 25; ++i)
    gdbRecipes.Execute("INSERT INTO Details (CodeRecipe, Position, Qty, Unit, Name, Type, SecondCode) VALUES (" +
                       std::to_string(recipe) + ", " + std::to_string(top + i) + ", 1.5, 1, 'line " + std::to_string(i) +
                       "', 1, 0)");
  r.subShowIngredients(glngCurrentRecipeCode);
  user::activate(r);
  QTableView* t = tableOf(r.ssIngredients);
  const double width = r.Width();
  for (int step = 0; step < 24; ++step) {
    r.setWidth(width + 15 * step);
    user::settle();
    SCOPED_TRACE("window " + std::to_string(static_cast<long>(r.Width())) + " twips wide");
    ASSERT_TRUE(t->verticalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c)
      if (!t->isColumnHidden(c)) columns += t->columnWidth(c);
    EXPECT_LE(columns, t->viewport()->width());
    EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
    const QRect last = t->visualRect(t->model()->index(t->model()->rowCount() - 1, 2));
    EXPECT_LE(last.bottom(), t->viewport()->height()) << "the last line is cut";
  }
}

// Fault: at 4 servings the linked number of measures showed
// "0.666666666666668" (at 7777 "1944.25000000001"), and the column took all
// of the name column's room, header and all: no line said which ingredient
// it was. It shows two decimals at most, as the quantities beside it; the
// name column keeps its least width and the grid scrolls sideways. Leaving
// the cell, or linking the line again, unchanged keeps the number stored.
TEST_F(AmountWidths, TheLinkedNumberOfMeasuresShowsRoundedAndTheNameColumnStays) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  const long recipe = glngCurrentRecipeCode;
  const std::vector<std::string> lines = firstLines(recipe);
  ASSERT_FALSE(lines.empty());
  const std::string line = " WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + lines[0];
  const std::string food = vb::CStr(scalar("SELECT Min(CodeN) FROM N_Weight"));
  const std::string measure = vb::CStr(scalar("SELECT Min(MsreNo) FROM N_Weight WHERE CodeN = " + food));
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 6 WHERE Code = " + std::to_string(recipe));
  // A large amount too, so that both kept columns ask the name for room.
  setLine(lines[0], "Qty = 100000, CodeN = " + food + ", MsreNo = " + measure + ", Weight = 100, QtyW = 1");
  r.subShowIngredients(glngCurrentRecipeCode);
  const auto stored = [&] { return rowsOf("SELECT QtyW, Qty FROM Details" + line); };

  user::RealModalWindows modals;
  for (const auto& [servings, shown] : std::vector<std::pair<std::string, std::string>>{
           {"4", "0.67"}, {"7777", "1296.17"}, {"0.1", "0.02"}}) {
    SCOPED_TRACE(servings + " servings");
    user::activate(r);
    user::click(r.txPortionV);
    keys("{Ctrl+A}" + servings + "{Return}");
    const std::vector<std::string> before = stored();
    ::inEditor(5, [&, shown = shown](fmEditRecipe& e) {
      vb::DataGrid& g = e.ssItemNut;
      EXPECT_EQ(g.cellDisplay(0, 9), shown);
      expectWhole(g, 9, {shown});
      expectWhole(g, 2, {});
      QTableView* table = tableOf(g);
      EXPECT_GE(table->columnWidth(4), static_cast<int>(std::lround(g.leastWidth(4) / 15)) - 1)
          << "the name column gave more than its least width";
      screenshot(e, "editor-linked-measures-" + servings);
      // The cell opened shows what the user can change; left unchanged it
      // writes nothing.
      user::clickCell(g, 0, 9);
      keys("{F2}");
      EXPECT_EQ(g.editText(), shown);
      keys("{Down}");
      // Linked again as it is: the dialog shows the number as the cell does.
      user::clickCell(g, 0, 4);
      user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        user::activate(d);
        EXPECT_EQ(d.txWeight.Text(), shown);
        user::click(d.cmdLink);
        if (d.loaded()) user::click(d.cmdCancel);
      });
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
    });
    EXPECT_EQ(stored(), before);
  }
}

// A list priced in a currency of large numbers: quantity, price and total
// show whole, also the total a typed quantity gives.
TEST_F(AmountWidths, TheShoppingListShowsItsAmountsWhole) {
  ASSERT_TRUE(startProgram());
  user::RealModalWindows modals;
  openShoppingList({"'Rice', 12.5, 'kg', 150000, 1875000", "'Saffron', 0.25, 'g', 12500.5, 3125.13"}, [&](fmShop& f) {
    expectWhole(f.ssShop, 2, {"12.50", "0.25"});
    expectWhole(f.ssShop, 4, {"150000.00", "12500.50"});
    expectWhole(f.ssShop, 5, {"1875000.00", "3125.13"});
    expectSameWidthInAll(f.ssShop);
    screenshot(f, "shopping-list-amounts");
    user::click(f.cmdModify);
    user::clickCell(f.ssShop, 0, 2);
    keys("125.5");
    user::click(f.cmdModify);  // Done writes the row
    expectWhole(f.ssShop, 5, {"18825000.00"});
  });
  EXPECT_EQ(rowsOf("SELECT Qty, Total FROM Shopping WHERE Item = 'Rice'"), std::vector<std::string>{"125.5|18825000"});
}

// The printed tables measure their columns with the printer's font: the
// scaled amounts of a recipe and a list's large prices print whole.
TEST_F(AmountWidths, PrintedTablesShowTheirAmountsWhole) {
  ASSERT_TRUE(startProgram());
  prn::test::FakePrinter printer;
  printer.installed = false;
  const std::vector<std::string> lines = firstLines(glngCurrentRecipeCode);
  ASSERT_EQ(lines.size(), 3u);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(glngCurrentRecipeCode));
  setLine(lines[0], "Qty = 28.125");
  setLine(lines[1], "Qty = " + vb::CStr(vb::Variant(250.0 / 3)));
  setLine(lines[2], "Qty = " + vb::CStr(vb::Variant(125.0 / 3)));
  fakes.modal.expect<fmProcess>([](fmProcess& p) {
    p.optProcess(0).click();
    p.cmdOK.click();
  });
  const std::string recipe = temp.file("amounts.pdf");
  fakes.files.expectSave(recipe);
  vb::form<fmRecipe2>().tlbarDetails.clickButton("Print");
  const std::string recipeText = testing_support::pdfText(recipe);
  for (const char* amount : {"112.50", "333.33", "166.67"})
    EXPECT_NE(recipeText.find(std::string(" ") + amount + " "), std::string::npos) << amount << " in\n" << recipeText;

  const std::string list = temp.file("list.pdf");
  user::RealModalWindows modals;
  openShoppingList({"'Rice', 12.5, 'kg', 150000, 1875000", "'Saffron', 0.25, 'g', 12500.5, 3125.13"}, [&](fmShop& f) {
    user::whenModal<fmPreview>([&](fmPreview& p) {
      fakes.files.expectSave(list);
      user::clickToolbarButton(p.tlBarList, "Print");
      if (p.loaded()) user::clickToolbarButton(p.tlBarList, "Close");
    });
    user::click(f.cmdPrint);
  });
  const std::string listText = testing_support::pdfText(list);
  for (const char* amount : {"12.50", "150,000.00", "1,875,000.00", "12,500.50", "3,125.13"})
    EXPECT_NE(listText.find(std::string(" ") + amount), std::string::npos) << amount << " in\n" << listText;
}

}  // namespace

#endif
