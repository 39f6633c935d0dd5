#pragma once
// The table strings of the print control: a format ("<2000|>800;", one
// cell per column, "<" left, ">" right, no mark left, then the width in
// twips), then rows whose cells are separated by "|". Rows end with ";" or
// a carriage return; empty sections are skipped. A "\" before "|", ";", a
// carriage return or "\" makes that character part of the cell's text.

#include <string>
#include <vector>

#include "platform/print/page_model.h"

namespace prn {

struct TableColumn {
  Align align = Align::Left;
  double width = 0;
};

struct Table {
  std::vector<TableColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

Table parseTableText(const std::string& text);

// A text made into one cell: it prints as typed, whatever it holds.
std::string escapeCell(const std::string& text);
// The cells of one row (or the parts of a page header), split at the bars
// that are not escaped.
std::vector<std::string> splitCells(const std::string& row);

}  // namespace prn
