// The shopping list: one table, widths fitted to the content in two passes.

#include <algorithm>
#include <cmath>

#include "data/globals.h"
#include "data/shopping.h"
#include "data/texts.h"
#include "lists/grid_cells.h"
#include "platform/jet/dao.h"
#include "platform/vb/format.h"
#include "platform/vb/onerror.h"
#include "printing/document_text.h"
#include "printing/fmPreview.h"

using printing::cell;
using printing::cellText;
using printing::roundEven;
using printing::widen;

namespace {
// The item column is not narrowed below this when the table is too wide for the page.
constexpr long SmallestItemColumn = 1000;

// A quantity as the shopping list window shows it: a rescaled amount such as
// 0.999999999999998 prints as 1.00. Null stays empty.
std::string quantityText(const vb::Variant& qty) { return qty.isNull() ? std::string() : fctAmountText(cellText(qty), false); }
}  // namespace

// Reads the list twice: the first pass finds the column widths, the sum and whether prices show,
// and the second prints the rows. Between them the widths are fitted to the page. A list that
// cannot be read or has no rows shows a message and returns false.
bool fmPreview::fctPrintShoppingList(long& code) {
  subStartDocument(11, 12, 0);

  jet::Recordset rs;
  // The inner join gives no row for a shop without items, and MoveFirst then raises an error, so
  // an empty list also counts as not found.
  const bool found = vb::resumeNext([&] {
    rs = gdbRecipes.OpenRecordset(
        "SELECT Shop.Name, Shop.Date, Shopping.Item, Shopping.Qty, Shopping.Unit, Shopping.Price, Shopping.Total "
        "FROM Shop INNER JOIN Shopping ON Shop.Code = Shopping.Code "
        "WHERE (((Shop.Code)=" + std::to_string(code) + "));",
        jet::dbOpenSnapshot);
    rs.MoveFirst();
  });
  if (!found) {
    vb::MsgBox(fctGetText(2063), vb::vbInformation);
    vb::resumeNext([&] { rs.Close(); });
    return false;
  }

  // If the name or date cannot be read, the assignment does not happen and the title stays as it
  // was.
  vb::resumeNext([&] {
    strDocumentTitle = fctGetText(1502) + ":  " + cellText(rs.Fields("Name").Value()) + "  (" +
                       vb::Format(rs.Fields("Date").Value(), "Short Date") + ")";
  });
  // The fonts are set before the first pass because widen measures on this printer.
  subSetListFonts();
  subMakeRoomForTitle();

  // Pass 1: the widest text of each column, the sum, whether prices show.
  long wQty = 0, wUnit = 0, wItem = 0, wPrice = 0, wTotal = 0;
  double sum = 0;
  bool prices = false;
  while (!rs.Eof()) {
    // One guard for each column, so a value that cannot be formatted does not keep the others in
    // its row from being measured.
    vb::resumeNext([&] { widen(wQty, vsPrinter1, quantityText(rs.Fields("Qty").Value())); });
    vb::resumeNext([&] { widen(wUnit, vsPrinter1, cellText(rs.Fields("Unit").Value())); });
    vb::resumeNext([&] { widen(wItem, vsPrinter1, cellText(rs.Fields("Item").Value())); });
    vb::resumeNext([&] { widen(wPrice, vsPrinter1, vb::FormatNumber(rs.Fields("Price").Value(), 2)); });
    vb::resumeNext([&] { widen(wTotal, vsPrinter1, vb::FormatNumber(rs.Fields("Total").Value(), 2)); });
    vb::resumeNext([&] {
      const vb::Variant total = rs.Fields("Total").Value();
      // Each line counts as it prints, so the lines add up to the total.
      if (!total.isNull()) sum += fctCents(vb::CDbl(total));
    });
    vb::resumeNext([&] {
      if (vb::CDbl(rs.Fields("Price").Value()) > 0) prices = true;
    });
    rs.MoveNext();
  }
  const std::string sumText = vb::FormatCurrency(sum, 2);
  // The sum prints in the total column and may be wider than any single line's total.
  widen(wTotal, vsPrinter1, sumText);
  // One positive price or a positive sum is enough to show both the price and the total column.
  if (sum > 0) prices = true;
  widen(wQty, vsPrinter1, fctGetText(1509));
  widen(wUnit, vsPrinter1, fctGetText(1522));
  widen(wItem, vsPrinter1, fctGetText(1520));
  widen(wPrice, vsPrinter1, fctGetText(1523));
  widen(wTotal, vsPrinter1, fctGetText(1524));

  const long W = std::lround(vsPrinter1.PageWidth() - std::lround(vsPrinter1.MarginLeft()) - std::lround(vsPrinter1.MarginRight()));
  // The quantity is aligned right, so the extra 500 is mostly blank space on its left. The rule
  // below starts that much further in.
  wQty = roundEven(wQty * 1.2 + 500);
  wUnit = roundEven(wUnit * 1.4);
  wItem = roundEven(wItem * 1.2);
  wPrice = roundEven(wPrice * 1.2);
  wTotal = roundEven(wTotal * 1.4);
  if (wItem > W * 0.6) wItem = roundEven(W * 0.6);
  // R is the width left beside the first three columns, at most 2000, and half of it is the least
  // width of price and total. With W = 10000 and columns of 1200, 800 and 5000, R goes from 3000
  // to 2000, and a price column of 700 grows to 1000.
  long R = std::labs(W - wQty - wUnit - wItem);
  if (R > 2000) R = 2000;
  const long half = static_cast<long>(std::floor(R * 0.5));
  if (half > wPrice) wPrice = half;
  if (half > wTotal) wTotal = half;
  // Columns that would run past the right margin: the item column gives way
  // (its text wraps), keeping room for a few letters.
  const long printedWidth = wQty + wUnit + wItem + (prices ? wPrice + wTotal : 0);
  // With W = 10000 and a printed width of 10600, an item column of 3000 shrinks to 2400.
  if (printedWidth > W) wItem = std::max(SmallestItemColumn, wItem - (printedWidth - W));

  // Heading.
  vsPrinter1.setCurrentY(std::lround(vsPrinter1.MarginTop()) + 100);
  std::string format = ">" + std::to_string(wQty) + "|<" + std::to_string(wUnit) + "|<" + std::to_string(wItem);
  if (prices) format += "|>" + std::to_string(wPrice) + "|>" + std::to_string(wTotal);
  format += ";";
  vsPrinter1.setPenWidth(120);
  vsPrinter1.setFontBold(true);
  std::string heading = fctGetText(1509) + "|" + fctGetText(1522) + "|" + fctGetText(1520);
  if (prices) heading += "|" + fctGetText(1523) + "|" + fctGetText(1524);
  vsPrinter1.setTableText(format + ";" + heading + ";");
  if (!prices) wItem += R;
  vsPrinter1.setFontBold(false);
  const double x1 = vsPrinter1.MarginLeft() + 500;
  // The 500 skipped at the left is taken off again, so with prices shown the rule ends at the
  // table's right edge.
  const double ruleLength = std::labs(wQty + wUnit + wItem + wPrice + wTotal - 500);
  vsPrinter1.DrawLine(x1, vsPrinter1.CurrentY() - 30, x1 + ruleLength, vsPrinter1.CurrentY() - 30);
  vsPrinter1.setPenWidth(60);

  // Pass 2: the rows.
  vb::resumeNext([&] { rs.MoveFirst(); });
  while (!rs.Eof()) {
    vb::resumeNext([&] {
      std::string row = cell(quantityText(rs.Fields("Qty").Value())) + "|" + cell(cellText(rs.Fields("Unit").Value())) + "|" +
                        cell(cellText(rs.Fields("Item").Value()));
      if (prices) {
        // Null and zero amounts print blank, so an item without a price shows empty cells instead
        // of 0.00.
        auto amount = [](const vb::Variant& v) {
          return v.isNull() || vb::CDbl(v) == 0 ? std::string() : vb::FormatNumber(v, 2);
        };
        row += "|" + amount(rs.Fields("Price").Value()) + "|" + amount(rs.Fields("Total").Value());
      }
      vsPrinter1.setTableText(format + ";" + row + ";");
    });
    rs.MoveNext();
  }

  if (prices) {
    vsPrinter1.setPenWidth(120);
    vsPrinter1.setFontBold(true);
    // The empty cells put the caption in the item column and the sum in the total column, leaving
    // quantity, unit and price blank.
    vsPrinter1.setTableText(format + ";" + "||" + fctGetText(1524) + "||" + sumText);
    vsPrinter1.setFontBold(false);
    vsPrinter1.DrawLine(x1, vsPrinter1.CurrentY(), x1 + ruleLength, vsPrinter1.CurrentY());
  }

  subEndDocument();
  vb::resumeNext([&] { rs.Close(); });
  return true;
}
