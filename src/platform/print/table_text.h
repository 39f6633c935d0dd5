#pragma once
// The table strings of the print control: a format ("<2000|>800;", one
// cell per column, "<" left, ">" right, no mark left, then the width in
// twips), then rows whose cells are separated by "|". Rows end with ";" or
// a carriage return; empty sections are skipped.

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

}  // namespace prn
