#pragma once
// How the list windows show and read their grids: shopping-list dates in
// the short date format, amounts with two decimals, the Name/Date columns
// of a list of shopping lists, and the rows the user selected.

#include <string>
#include <vector>

namespace vb {
class DataGrid;
class GridColumn;
}

// The short date of a stored date text; the text itself when it is none.
std::string fctShortDateText(const std::string& text);
// "#0.00" of a number text; "" for 0 when `blankZero`. Not a number: the
// text as it stands.
std::string fctAmountText(const std::string& text, bool blankZero);

// Code hidden, Name 78 % and Date 20 % of `width`, with their captions.
void subShopListColumns(vb::GridColumn& code, vb::GridColumn& name, vb::GridColumn& date, double width);
// RowLoaded of a Date column: the short date, errors ignored.
void subShowShortDate(vb::GridColumn& date);

// The display rows of the grid's selected rows, in the order of selection.
std::vector<long> fctSelectedRows(vb::DataGrid& grid);
