// The grid's keys: the current cell moves by the arrows, the page keys, Tab
// and Return; F2 opens a cell's text, F4 and Alt+Down its list, Escape gives
// up an edit and then a line; a character typed replaces the cell.

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

#include "platform/forms/datacombo.h"
#include "platform/forms/internal/datagrid_impl.h"
#include "platform/forms/internal/drop_list.h"
#include "platform/forms/internal/grid_view.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/strings.h"

namespace vb {

bool DataGrid::shownColumn(int col) const {
  return col >= 0 && col < columnCount() && columns_[static_cast<std::size_t>(col)]->Visible();
}

int DataGrid::firstKeyColumn() const {
  int shown = -1;
  for (int i = 0; i < columnCount(); ++i) {
    if (!shownColumn(i)) continue;
    if (!columns_[static_cast<std::size_t>(i)]->Locked()) return i;
    if (shown < 0) shown = i;
  }
  return shown < 0 ? 0 : shown;
}

void DataGrid::enterFirstCell() {
  if (Rows() == 0 && !allowAddNew_) return;
  keyMoveTo(0, firstKeyColumn());
}

// Left/Right: the next shown column, when there is one.
void DataGrid::stepColumn(int direction) {
  if (impl_->editing || !commitCell()) return;
  for (int next = col_ + direction; next >= 0 && next < columnCount(); next += direction) {
    if (!shownColumn(next)) continue;
    const int last = col_;
    col_ = next;
    RowColChange.raise(bookmarkAt(row_), last);
    break;
  }
  syncView();
}

bool DataGrid::cellEditableAt(long row, int col) const {
  return row >= 0 && (row < Rows() ? allowUpdate_ : allowAddNew_ && row == Rows()) && shownColumn(col) &&
         !columns_[static_cast<std::size_t>(col)]->Locked();
}

void DataGrid::openCell() {
  if (impl_->editing || !cellEditable() || Columns(col_).Style() == ssStyleCheckBox || !hasFocus()) return;
  impl_->editing = true;
  impl_->edit = detail::LineText{bufferFor(row_).cells[static_cast<std::size_t>(col_)]};
  impl_->edit.caretTo(vb::Len(impl_->edit.text));
  syncView();
}

bool DataGrid::applyKey(int KeyCode, int Shift, int KeyAscii) {
  // An editable grid always has a current cell, in a shown column: keys
  // never reach a hidden one, nor wait for a first move.
  if (editable() && (row_ < 0 || !shownColumn(col_)) && columnCount() > 0) {
    if (row_ < 0) enterFirstCell();
    if (row_ >= 0 && !shownColumn(col_)) {
      col_ = firstKeyColumn();
      syncView();
    }
  }
  // Inside an edit the caret keys, Backspace, Delete and characters work on
  // the text; the other keys end the edit as they would end the cell.
  if (impl_->editing && KeyAscii != 13 && KeyAscii != 27 && editKey(KeyCode, Shift, KeyAscii)) return true;
  if (!impl_->editing && cellClipboardKey(KeyCode, Shift, KeyAscii)) return true;
  switch (KeyCode) {
    case 38:  // Up
      keyMoveTo(row_ - 1, col_);
      return true;
    case 40:  // Down; Alt+Down drops the cell's list down
      if (Shift & 4) dropDownList();
      else keyMoveTo(row_ + 1, col_);
      return true;
    case 33:  // Page Up, Page Down: a page of lines; Ctrl+Home, Ctrl+End: the first, the last
    case 34:
      keyMoveTo(pageTarget(KeyCode == 34, pageRows()), col_);
      return true;
    case 35:
    case 36:
      if (!(Shift & 2)) break;
      keyMoveTo(pageTarget(KeyCode == 35, Rows() + 1), col_);
      return true;
    case 37:
    case 39:
      stepColumn(KeyCode == 39 ? 1 : -1);
      return true;
    case 46:
      // Only rows the user selected go, never the current one.
      if (allowDelete_ && !(Shift & 6)) deleteSelected();
      return true;
    case 113:  // F2 opens the cell's text, the caret at its end
      openCell();
      return true;
    case 115:  // F4
      dropDownList();
      return true;
    default: break;
  }
  if (KeyAscii == 13) {
    // Return ends the cell and moves on, as Tab does, but stays in the grid.
    if (editable() && row_ >= 0) nextCell(false, true);
    else commitCell();
    return true;
  }
  if (KeyAscii == 27) {
    // The first Escape gives the cell its text back, the next one gives up
    // the line's unwritten changes (a new line goes entirely).
    if (!impl_->editing && givesUpRow()) {
      if (row_ == Rows()) impl_->newRow = blankNewRow();
      else impl_->rows[static_cast<std::size_t>(row_)].loaded = false;  // read again as stored
    }
    impl_->editing = false;
    syncView();
    return true;
  }
  // Space on a row of a list is a click on that row (a tick toggles); a
  // list of several choices keeps the rows already chosen.
  if (KeyAscii == 32 && !editable() && !(Shift & 6) && row_ >= 0 && row_ < Rows()) {
    ctrlClickRow(row_);
    return true;
  }
  // A key with Alt or Ctrl is a command, never a character of the cell.
  if (!cellEditable() || KeyAscii == 0 || detail::isCommandKey(Shift, KeyAscii)) return false;
  if (KeyAscii == 8) {
    openCell();
    return impl_->editing && editKey(KeyCode, Shift, KeyAscii);
  }
  if (KeyAscii < 32) return false;
  // Typing on a cell not being edited replaces its text.
  impl_->editing = true;
  impl_->edit = detail::LineText{};
  return editKey(KeyCode, Shift, KeyAscii);
}

DataDropDown* DataGrid::currentDropDown() {
  if (row_ < 0 || col_ < 0 || col_ >= columnCount() || Columns(col_).Locked()) return nullptr;
  if (!allowUpdate_ && row_ != Rows()) return nullptr;
  return Columns(col_).DropDown();
}

void DataGrid::dropDownList() {
  detail::userAction([this] {
    DataDropDown* dd = currentDropDown();
    if (!dd || !hasFocus()) return;
    const std::string now = impl_->editing ? impl_->edit.text : bufferFor(row_).cells[static_cast<std::size_t>(col_)];
    QStringList entries;
    int current = -1;
    for (long r = 0; r < dd->Rows(); ++r) {
      const std::string text = dd->chosenText(r);
      entries << detail::qs(text);
      if (current < 0 && vb::textEquals(text, now, vb::vbTextCompare)) current = static_cast<int>(r);
    }
    QTableView* t = impl_->table;
    const QRect cell = t->visualRect(impl_->model->index(static_cast<int>(row_), col_));
    const long row = row_;
    const int col = col_;
    detail::showDropList(t, QRect(t->viewport()->mapToGlobal(cell.topLeft()), cell.size()), entries, current,
                         [this, row, col](int i) { detail::userAction([&] { chooseFromDropDown(row, col, i); }, true); });
  });
}

bool DataGrid::givesUpRow() const {
  if (row_ < 0 || row_ > Rows() || !rowChanged()) return false;
  // An unbound grid's rows are their own store: only its new line goes.
  return row_ == Rows() || (data_ && data_->hasRecordset());
}

long DataGrid::pageRows() const {
  const int line = impl_->table->verticalHeader()->defaultSectionSize();
  return std::max(1, impl_->table->viewport()->height() / std::max(1, line) - 1);
}

// `lines` down (or up), stopping at the last line (the new-row line where
// there is one) or the first. On the last line already a move down goes
// past it, so that a line typed there is written.
long DataGrid::pageTarget(bool down, long lines) const {
  if (!down) return std::max(0L, row_ - lines);
  const long last = Rows() - (allowAddNew_ ? 0 : 1);
  return row_ >= last ? row_ + 1 : std::min(last, row_ + lines);
}

// A move by the keyboard. In a list the selection follows the current row,
// so one row is highlighted; in an edited grid no row stays selected.
bool DataGrid::keyMoveTo(long row, int col) {
  if (!commitCell() || !moveTo(row, true)) return false;
  if (col != col_) {
    const int last = col_;
    col_ = col;
    RowColChange.raise(bookmarkAt(row_), last);
  }
  selBookmarks_.RemoveAll();
  if (!rowsByHeader() && row_ >= 0 && row_ < Rows()) selBookmarks_.Add(bookmarkAt(row_));
  syncView();
  return true;
}

// Tab walks the shown columns, then the next row; past the last cell (or
// before the first) the focus leaves the grid.
bool DataGrid::tabKey(bool backwards) {
  // A grid that cannot be edited has no cells to walk: Tab goes on to the
  // next control, and never moves a list's current row.
  if (!editable()) return false;
  return nextCell(backwards, false);
}

bool DataGrid::nextCell(bool backwards, bool stayAtEnd) {
  std::vector<int> shown;
  for (int i = 0; i < columnCount(); ++i)
    if (shownColumn(i)) shown.push_back(i);
  if (shown.empty()) return false;
  if (row_ < 0) {
    enterFirstCell();
    return row_ >= 0;
  }
  auto at = std::find(shown.begin(), shown.end(), col_);
  const long lastRow = Rows() - (allowAddNew_ ? 0 : 1);
  long row = row_;
  int col;
  if (!backwards) {
    if (at == shown.end()) col = shown.front();
    else if (at + 1 != shown.end()) col = *(at + 1);
    else if (row < lastRow) ++row, col = shown.front();
    else if (allowAddNew_ && row_ == Rows() && rowChanged()) {
      // A line typed on the new-row line: written, and a new line follows.
      if (commitCell() && writeRow()) keyMoveTo(Rows(), firstKeyColumn());
      return true;
    } else if (stayAtEnd) {
      commitCell();
      return true;
    } else return false;
  } else {
    if (at == shown.end()) col = shown.front();
    else if (at != shown.begin()) col = *(at - 1);
    else if (row > 0) --row, col = shown.back();
    else if (stayAtEnd) {
      commitCell();
      return true;
    } else return false;
  }
  if (!commitCell()) return true;
  if (row == row_) {
    const int last = col_;
    col_ = col;
    RowColChange.raise(bookmarkAt(row_), last);
    syncView();
    return true;
  }
  keyMoveTo(row, col);
  return true;
}


}  // namespace vb
