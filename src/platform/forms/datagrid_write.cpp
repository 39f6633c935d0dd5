// Moves between rows and the writes they cause: the cell being edited is
// committed, a changed row goes to the recordset (or, unbound, stays in its
// buffer), and the moves by code and the removals of rows.

#include <algorithm>

#include "platform/forms/datacombo.h"
#include "platform/forms/internal/datagrid_impl.h"
#include "platform/forms/internal/grid_view.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace vb {

namespace {

// A cell's text as the value written to its field.
vb::Variant fieldValueOf(const std::string& text, int fieldType) {
  if (fieldType == jet::dbBoolean) {
    const std::string t = vb::LCase(vb::Trim(text));
    return vb::Variant(t == "1" || t == "-1" || t == "true" || t == "yes");
  }
  if (text.empty() && fieldType != jet::dbText && fieldType != jet::dbMemo) return vb::Variant::null();
  if (fieldType != jet::dbText && fieldType != jet::dbMemo && fieldType != jet::dbDate)
    if (const std::optional<double> typed = vb::readTypedNumber(text)) return vb::Variant(*typed);
  return vb::Variant(text);
}

// Sends a row's changed cells to the recordset; a refused write leaves the
// recordset as it was.
void storeRow(jet::Recordset& rs, const DataGrid::RowBuffer& r, bool isNew, const std::vector<int>& fieldTypes) {
  try {
    if (isNew) rs.AddNew();
    else {
      rs.setBookmark(r.bookmark);
      rs.Edit();
    }
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
      if (!r.changed[i]) continue;
      const int type = i < fieldTypes.size() ? fieldTypes[i] : jet::dbText;
      rs.Fields(static_cast<int>(i)).setValue(fieldValueOf(r.cells[i], type));
    }
    rs.Update();
  } catch (...) {
    try {
      rs.CancelUpdate();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace

bool DataGrid::commitCell() {
  if (!impl_->editing) return true;
  const int col = col_;
  std::string text = impl_->edit.text;
  GridColumn& c = Columns(col);
  if (DataDropDown* dd = c.DropDown(); dd && !text.empty() && !dd->holds(text)) {
    int passed = 0;
    dd->ValidateList.raise(text, passed);
    if (!passed) return false;
  }
  int cancel = 0;
  BeforeColUpdate.raise(col, cancel);
  if (cancel) {
    impl_->editing = false;
    syncView();
    return false;
  }
  impl_->editing = false;
  RowBuffer& r = bufferFor(row_);
  if (r.cells[static_cast<std::size_t>(col)] != text) {
    r.cells[static_cast<std::size_t>(col)] = text;
    r.changed[static_cast<std::size_t>(col)] = true;
  } else if (row_ == Rows()) {
    r.changed[static_cast<std::size_t>(col)] = true;
  }
  syncView();
  AfterColUpdate.raise(col);
  Change.raise();
  return true;
}

bool DataGrid::writeRow() {
  if (!commitCell()) return false;
  if (row_ < 0 || row_ > Rows()) return true;
  const bool isNew = row_ == Rows();
  RowBuffer& r = bufferFor(row_);
  if (!r.any()) return true;
  impl_->writing = true;
  struct Done {
    Impl& i;
    ~Done() { i.writing = false, i.concernedRow = -1; }
  } done{*impl_};
  impl_->concernedRow = row_;
  // BeforeUpdate may turn what was typed into what is stored (a total into
  // an amount per serving, a name into a code). A write that fails gives
  // the row back as typed, still pending, so that the next write converts
  // it once; what BeforeUpdate leaves on a Cancel is its own choice.
  const RowBuffer typed = r;
  try {
    int cancel = 0;
    BeforeUpdate.raise(cancel);
    if (cancel) return false;
    if (data_ && data_->hasRecordset()) storeRow(data_->Recordset(), r, isNew, impl_->fieldTypes);
  } catch (...) {
    // Back into the row's buffer wherever the row now stands.
    if (const long at = rowOf(typed.bookmark); at >= 0) {
      RowBuffer& now = bufferFor(at);
      if (now.cells.size() == typed.cells.size()) now = typed;
    }
    syncView();
    throw;
  }
  if (data_ && data_->hasRecordset()) {
    jet::Recordset& rs = data_->Recordset();
    if (isNew) {
      const Bookmark added = rs.LastModified();
      impl_->rows.push_back(RowBuffer{added, {}, {}, {}, false});
      impl_->reindex();
      impl_->newRow = blankNewRow();
      row_ = Rows() - 1;
      rs.setBookmark(added);
      impl_->model->reset();
    } else {
      r.loaded = false;  // re-read what was stored
    }
    impl_->reader = jet::Recordset();
  } else {
    // Unbound: the buffer is the store.
    if (isNew) {
      RowBuffer added = r;
      added.bookmark = impl_->nextId++;
      impl_->rows.push_back(added);
      impl_->reindex();
      impl_->newRow = blankNewRow();
      row_ = Rows() - 1;
      impl_->model->reset();
    }
    std::fill(impl_->rows[static_cast<std::size_t>(row_)].changed.begin(),
              impl_->rows[static_cast<std::size_t>(row_)].changed.end(), false);
  }
  impl_->concernedRow = -1;
  syncView();
  AfterUpdate.raise();
  return true;
}

bool DataGrid::moveTo(long row, bool byUser) {
  syncFromRecordset();
  const long limit = Rows() + (allowAddNew_ ? 1 : 0);
  if (row < 0) return false;
  if (row >= limit) {
    // Past the last line the line left is still written; one typed on the
    // new-row line is followed by a new one, the move's end.
    if (row_ < 0 || !rowChanged()) return false;
    const bool typedNew = allowAddNew_ && row_ == Rows();
    if (!writeRow()) return false;
    row = typedNew ? Rows() : row_;
  }
  if (row == row_) return true;
  if (rowChanged() && !writeRow()) return false;
  if (row == row_) return true;
  const Bookmark last = bookmarkAt(row_);
  const int lastCol = col_;
  row_ = row;
  if (data_ && data_->hasRecordset() && row < Rows()) {
    try {
      data_->Recordset().setBookmark(bookmarkAt(row));
    } catch (const vb::Error&) {
    }
  }
  ensureVisibleLoaded();
  syncView();
  if (byUser) RowColChange.raise(last, lastCol);
  else postRowColChange(last, lastCol);
  return true;
}

void DataGrid::MoveFirst() {
  Update();
  moveTo(0, false);
}

void DataGrid::MoveLast() {
  Update();
  moveTo(Rows() - 1, false);
}

void DataGrid::MoveNext() { moveTo(Row() + 1 < Rows() ? Row() + 1 : Row(), false); }

void DataGrid::MovePrevious() { moveTo(Row() > 0 ? Row() - 1 : 0, false); }

void DataGrid::MoveRecords(long n) {
  const long target = std::clamp(Row() + n, 0L, std::max(0L, Rows() - 1));
  moveTo(target, false);
}

void DataGrid::Update() {
  syncFromRecordset();
  if (rowChanged()) writeRow();
}

void DataGrid::Refresh() {
  for (auto& r : impl_->rows) r.loaded = false;
  impl_->reader = jet::Recordset();
  ensureVisibleLoaded();
  syncView();
}

void DataGrid::ReBind() {
  impl_->fieldNames.clear();
  dataRefreshed();
}

void DataGrid::AddItem(const std::string& tabbedCells) {
  std::vector<std::string> cells = vb::Split(tabbedCells, vb::vbTab);
  cells.resize(columns_.size());
  impl_->rows.push_back(RowBuffer{impl_->nextId++, cells, std::vector<bool>(columns_.size()),
                                  std::vector<std::string>(columns_.size()), true});
  impl_->reindex();
  if (row_ < 0) row_ = 0;
  impl_->model->reset();
  syncView();
}

void DataGrid::RemoveAll() {
  impl_->rows.clear();
  impl_->reindex();
  impl_->firstPress.forget();
  impl_->editing = false;
  row_ = -1;
  selBookmarks_.RemoveAll();
  impl_->model->reset();
  syncView();
}

void DataGrid::RemoveItem(long row) {
  if (row < 0) row = Row();
  if (row < 0 || row >= Rows()) vb::raise(9, "Subscript out of range");
  impl_->editing = false;
  impl_->rows.erase(impl_->rows.begin() + row);
  impl_->reindex();
  if (row_ >= Rows()) row_ = Rows() - 1;
  impl_->model->reset();
  syncView();
}

void DataGrid::deleteSelected() {
  const std::vector<Bookmark> doomed = selBookmarks_.items();
  if (doomed.empty()) return;
  impl_->editing = false;
  if (data_ && data_->hasRecordset()) {
    jet::Recordset& rs = data_->Recordset();
    for (Bookmark b : doomed) {
      rs.setBookmark(b);
      rs.Delete();
    }
  }
  for (Bookmark b : doomed) {
    const long r = rowOf(b);
    if (r < 0) continue;
    impl_->rows.erase(impl_->rows.begin() + r);
    impl_->reindex();
  }
  selBookmarks_.RemoveAll();
  row_ = std::min(row_, Rows() - 1);
  if (data_ && data_->hasRecordset() && row_ >= 0) {
    try {
      data_->Recordset().setBookmark(bookmarkAt(row_));
    } catch (const vb::Error&) {
    }
  }
  impl_->reader = jet::Recordset();
  impl_->model->reset();
  ensureVisibleLoaded();
  syncView();
}


}  // namespace vb
