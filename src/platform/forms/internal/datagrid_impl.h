#pragma once
// Layer internal: the data grid's state behind its public face, shared by
// the files that make up the grid (rows, writes, keys, cell edits, view).

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms/datagrid.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/first_press.h"

class QLabel;
class QTableView;
class QToolButton;

namespace vb {

namespace detail {
class GridModel;
}

struct DataGrid::RowBuffer {
  Bookmark bookmark = noBookmark;
  std::vector<std::string> cells;
  std::vector<bool> changed;
  std::vector<std::string> styles;
  bool loaded = false;
  bool any() const { return std::find(changed.begin(), changed.end(), true) != changed.end(); }
};

struct DataGrid::Impl {
  std::vector<RowBuffer> rows;
  RowBuffer newRow;
  std::unordered_map<Bookmark, long> index;
  long nextId = 1;
  jet::Recordset reader;
  long concernedRow = -1;  // RowLoaded / BeforeUpdate / AfterColUpdate
  bool editing = false;
  detail::LineText edit;  // the cell being edited: its text, caret and selection
  Bookmark anchor = noBookmark;  // the row whose header was clicked last
  long topRow = 0;
  std::vector<std::string> fieldNames;
  std::vector<int> fieldTypes;
  bool writing = false;
  bool clickEntry = false;  // the focus comes by a click on a cell
  detail::FirstPress<std::pair<Bookmark, int>> firstPress;  // row and column
  QTableView* table = nullptr;
  QLabel* caption = nullptr;
  detail::GridModel* model = nullptr;
  QToolButton* dropButton = nullptr;  // on the current cell of a drop-down column
  void reindex() {
    index.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) index[rows[i].bookmark] = static_cast<long>(i);
  }
};

}  // namespace vb
