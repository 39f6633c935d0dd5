// The grid's rows: a display buffer per row shown (loaded on demand, with
// RowLoaded), the cells code reads and sets, and the binding to the data
// control (columns and rows read again on a refresh, code moving the
// recordset).

#include <algorithm>

#include "platform/forms/internal/datagrid_impl.h"
#include "platform/forms/internal/grid_view.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace vb {

// Row data flows from the data control's recordset into impl_->rows, which at first hold only
// bookmarks; bufferFor fills in a row's texts when they are first asked for, through a clone, so
// loading does not move the recordset the program uses. The new-row line has a buffer of its own,
// addressed as index Rows(). Cell reads and writes go to row_, except while RowLoaded runs, when
// concernedRow points them at the row being loaded. On a refresh the columns must be rebuilt
// before the rows are reread, because the blank new row takes its size from columns_.
DataGrid::RowBuffer DataGrid::blankNewRow() const {
  const std::size_t n = columns_.size();
  return RowBuffer{newRowBookmark, std::vector<std::string>(n), std::vector<bool>(n), std::vector<std::string>(n), true};
}

long DataGrid::Rows() const { return static_cast<long>(impl_->rows.size()); }

// Even this read can change state: when code has moved the recordset, row_ follows it first and a
// RowColChange is queued.
long DataGrid::Row() const {
  const_cast<DataGrid*>(this)->syncFromRecordset();
  return row_;
}

void DataGrid::setCol(int c) {
  if (c < 0 || c >= columnCount()) vb::raise(380, "Invalid property value");
  col_ = c;
  syncView();  // the cell drawn as current is the one that takes the keys
}

// With three stored rows, 0 to 2 give their own bookmarks and 3 gives newRowBookmark if adding is
// allowed; -1 and anything further give noBookmark.
Bookmark DataGrid::bookmarkAt(long row) const {
  if (row >= 0 && row < Rows()) return impl_->rows[static_cast<std::size_t>(row)].bookmark;
  if (row == Rows() && allowAddNew_) return newRowBookmark;
  return noBookmark;
}

// The reverse of bookmarkAt, -1 standing for a bookmark the grid does not hold. It relies on
// impl_->index, so a change to impl_->rows needs a reindex().
long DataGrid::rowOf(Bookmark b) const {
  if (b == newRowBookmark) return allowAddNew_ ? Rows() : -1;
  auto it = impl_->index.find(b);
  return it == impl_->index.end() ? -1 : it->second;
}

Bookmark DataGrid::getBookmark() const { return bookmarkAt(Row()); }

void DataGrid::setBookmark(Bookmark b) {
  const long r = rowOf(b);
  if (r < 0) vb::raise(3021, "No current record.");
  moveTo(r, false);
}

// Any index outside the stored rows gets the new-row buffer, so callers that care must check the
// range first. The reference points into impl_->rows and does not outlive a reread.
DataGrid::RowBuffer& DataGrid::bufferFor(long row) {
  if (row == Rows() || row < 0 || row > Rows()) return impl_->newRow;
  RowBuffer& r = impl_->rows[static_cast<std::size_t>(row)];
  if (r.loaded) return r;
  r.cells.assign(columns_.size(), std::string());
  r.changed.assign(columns_.size(), false);
  r.styles.assign(columns_.size(), std::string());
  if (data_ && data_->hasRecordset()) {
    try {
      if (impl_->reader.isNothing()) impl_->reader = data_->Recordset().Clone();
      impl_->reader.setBookmark(r.bookmark);
      // Columns beyond the recordset's fields keep the empty text assigned above.
      const int n = std::min<int>(columnCount(), impl_->reader.Fields().Count());
      for (int i = 0; i < n; ++i) r.cells[static_cast<std::size_t>(i)] = cellTextOf(impl_->reader.Fields(i).Value());
    } catch (const vb::Error&) {
      // A row deleted meanwhile shows empty until the next refresh.
    }
  }
  // Set before the event: a RowLoaded handler that reads this row's cells comes back here through
  // concerned(), and would otherwise load the row again without end.
  r.loaded = true;
  // RowLoaded changes what is shown, never the stored value.
  const long saved = impl_->concernedRow;
  impl_->concernedRow = row;
  // Restored in a destructor so that a handler that throws cannot leave later cell access aimed at
  // this row. The earlier value is put back, not -1, because loads nest: a handler for row 5 that
  // causes row 6 to load goes on with row 5.
  struct Restore {
    Impl& i;
    long v;
    ~Restore() { i.concernedRow = v; }
  } restore{*impl_, saved};
  RowLoaded.raise(r.bookmark);
  // Otherwise rowChanged() would take a row that the handler merely formatted for one with
  // unwritten edits.
  std::fill(r.changed.begin(), r.changed.end(), false);
  return r;
}

DataGrid::RowBuffer* DataGrid::concerned() const {
  const long row = impl_->concernedRow >= 0 ? impl_->concernedRow : row_;
  if (row < 0 || row > Rows() || (row == Rows() && !allowAddNew_)) return nullptr;
  return &const_cast<DataGrid*>(this)->bufferFor(row);
}

std::string DataGrid::cellText(int col) const {
  if (impl_->concernedRow < 0) const_cast<DataGrid*>(this)->syncFromRecordset();
  if (col < 0 || col >= columnCount()) vb::raise(9, "Subscript out of range");
  // Code reading the open cell gets the text typed so far, which is not yet in the row's buffer.
  if (impl_->editing && impl_->concernedRow < 0 && col == col_) return impl_->edit.text;
  RowBuffer* r = concerned();
  return r ? r->cells[static_cast<std::size_t>(col)] : std::string();
}

void DataGrid::setCellText(int col, const std::string& text) {
  if (col < 0 || col >= columnCount()) vb::raise(9, "Subscript out of range");
  RowBuffer* r = concerned();
  if (!r) vb::raise(3021, "No current record.");
  if (r->cells[static_cast<std::size_t>(col)] == text) return;
  r->cells[static_cast<std::size_t>(col)] = text;
  r->changed[static_cast<std::size_t>(col)] = true;  // RowLoaded clears it afterwards
  if (impl_->model) impl_->model->changedAll();
}

void DataGrid::columnChanged(int) { syncView(); }

void DataGrid::setCellStyle(int col, const std::string& styleSet) {
  RowBuffer* r = concerned();
  if (r && col >= 0 && col < columnCount()) r->styles[static_cast<std::size_t>(col)] = styleSet;
}

std::string DataGrid::cellStyle(long row, int col) {
  RowBuffer& r = bufferFor(row);
  return col >= 0 && col < static_cast<int>(r.styles.size()) ? r.styles[static_cast<std::size_t>(col)] : std::string();
}

std::string DataGrid::cellDisplay(long row, int col) {
  RowBuffer& r = bufferFor(row);
  return col >= 0 && col < static_cast<int>(r.cells.size()) ? r.cells[static_cast<std::size_t>(col)] : std::string();
}

// An open edit counts as a change even before anything is typed. The row is looked at directly,
// not through bufferFor, so asking never loads it or raises RowLoaded.
bool DataGrid::rowChanged() const {
  if (impl_->editing) return true;
  if (row_ < 0) return false;
  const RowBuffer* r = row_ == Rows() ? &impl_->newRow : (row_ < Rows() ? &impl_->rows[static_cast<std::size_t>(row_)] : nullptr);
  return r && r->loaded && r->any();
}


// ---- Binding ----------------------------------------------------------------------

void DataGrid::rebuildColumns() {
  std::vector<std::string> names;
  std::vector<int> types;
  std::vector<long> sizes;
  if (data_ && data_->hasRecordset()) {
    jet::FieldList fields = data_->Recordset().Fields();
    for (int i = 0; i < fields.Count(); ++i) {
      names.push_back(fields[i].Name());
      types.push_back(fields[i].Type());
      sizes.push_back(types.back() == jet::dbText ? fields[i].Size() : 0);
    }
  }
  impl_->fieldTypes = types;
  // With the same field names the column objects survive a refresh, along with whatever was set on
  // them, and InitColumnProps is not raised again.
  if (names == impl_->fieldNames && !columns_.empty()) return;
  impl_->fieldNames = names;
  if (names.empty()) return;  // unbound: the columns stay
  columns_.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    columns_.push_back(std::make_unique<GridColumn>(this, static_cast<int>(i), names[i]));
    // A text field holds so many characters: its cell takes no more.
    columns_.back()->setMaxLength(sizes[i]);
  }
  impl_->model->reset();
  InitColumnProps.raise();
}

void DataGrid::rereadRows() {
  impl_->rows.clear();
  impl_->reader = jet::Recordset();
  if (data_ && data_->hasRecordset()) {
    jet::Recordset walk = data_->Recordset().Clone();
    if (const long count = walk.RecordCount(); count > 0) {
      impl_->rows.reserve(static_cast<std::size_t>(count));
      // Only the bookmark is kept, with loaded false. RecordCount just reserves space and detects
      // an empty set; Eof ends the walk.
      for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) impl_->rows.push_back(RowBuffer{walk.Bookmark(), {}, {}, {}, false});
    }
  }
  impl_->reindex();
  impl_->newRow = blankNewRow();
  impl_->firstPress.forget();
}

void DataGrid::dataRefreshed() {
  // Taken before rereadRows clears the rows, since the old bookmark can't be looked up afterwards.
  const Bookmark last = bookmarkAt(row_);
  const int lastCol = col_;
  impl_->editing = false;
  rebuildColumns();
  rereadRows();
  selBookmarks_.RemoveAll();
  impl_->anchor = noBookmark;
  row_ = -1;
  impl_->topRow = 0;
  if (data_ && data_->hasRecordset() && Rows() > 0) {
    try {
      row_ = rowOf(data_->Recordset().Bookmark());
    } catch (const vb::Error&) {
      row_ = 0;
    }
  }
  impl_->model->reset();
  syncView();
  ensureVisibleLoaded();
  // Refresh-caused row changes are posted (they run at DoEvents).
  if (row_ >= 0 || last != noBookmark) postRowColChange(last, lastCol);
}

void DataGrid::dataControlGone() { data_ = nullptr; }

void DataGrid::connectionClosed() { impl_->reader = jet::Recordset(); }

void DataGrid::syncFromRecordset() {
  if (!data_ || !data_->hasRecordset() || impl_->writing || impl_->concernedRow >= 0) return;
  jet::Recordset& rs = data_->Recordset();
  if (rs.Eof() || rs.Bof()) return;
  Bookmark b;
  try {
    b = rs.Bookmark();
  } catch (const vb::Error&) {
    return;
  }
  const long r = rowOf(b);
  // A user on the new-row line stays there, wherever the recordset stands.
  if (r < 0 || r == row_ || row_ == Rows()) return;
  // Code moved the recordset: the grid follows, the row change is posted.
  const Bookmark last = bookmarkAt(row_);
  row_ = r;
  ensureVisibleLoaded();
  syncView();
  postRowColChange(last, col_);
}

void DataGrid::postRowColChange(Bookmark lastRow, int lastCol) {
  detail::post([this, lastRow, lastCol] { RowColChange.raise(lastRow, lastCol); }, this);
}

// With a Height of 2700 and a RowHeight of 240, perPage is 10; if topRow is 0 and row_ is 12,
// topRow becomes 3 and rows 3 to 12 are loaded. A very low grid still counts as one row.
void DataGrid::ensureVisibleLoaded() {
  if (columns_.empty()) return;
  const long perPage = std::max<long>(1, static_cast<long>((Height() - 300) / RowHeight()));
  if (row_ >= 0 && row_ < impl_->topRow) impl_->topRow = row_;
  if (row_ >= impl_->topRow + perPage) impl_->topRow = row_ - perPage + 1;
  for (long r = impl_->topRow; r < std::min(Rows(), impl_->topRow + perPage); ++r) bufferFor(r);
}


}  // namespace vb
