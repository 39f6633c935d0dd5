/*
 * Formats cell texts, lays out the columns of a list of shopping lists and finds the selected
 * rows. Conversions run inside vb::resumeNext with the result preset to the original text, so a
 * failed one shows that text unchanged.
 */
#include "lists/grid_cells.h"

#include "data/texts.h"
#include "platform/forms/datagrid.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/onerror.h"

std::string fctShortDateText(const std::string& text) {
  std::string shown = text;
  vb::resumeNext([&] { shown = vb::Format(vb::CDate(text), "Short Date"); });
  return shown;
}

std::string fctAmountText(const std::string& text, bool blankZero) {
  std::string shown = text;
  vb::resumeNext([&] {
    // Empty text counts as 0: it gives "" with blankZero and a formatted zero without.
    const double value = text.empty() ? 0.0 : vb::CDbl(text);
    shown = blankZero && value == 0 ? std::string() : vb::Format(value, "#0.00");
  });
  return shown;
}

void subShopListColumns(vb::GridColumn& code, vb::GridColumn& name, vb::GridColumn& date, double width) {
  code.setVisible(false);
  // Name and date together take 98 % of the width, leaving 2 % free.
  name.setWidth(width * 0.78);
  name.setCaption(fctGetText(1510));
  date.setWidth(width * 0.2);
  date.setCaption(fctGetText(1511));
}

void subShowShortDate(vb::GridColumn& date) {
  vb::resumeNext([&] { date.setText(fctShortDateText(date.Text())); });
}

std::vector<long> fctSelectedRows(vb::DataGrid& grid) {
  std::vector<long> rows;
  for (int i = 0; i < grid.SelBookmarks().Count(); ++i) {
    const long row = grid.rowOf(grid.SelBookmarks()(i));
    // A bookmark without a display row gives a negative number and is left out.
    if (row >= 0) rows.push_back(row);
  }
  return rows;
}
