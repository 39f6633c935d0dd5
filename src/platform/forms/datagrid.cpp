// The data-bound grid: its widgets, its design, the user's clicks and what
// the view shows. Its rows are in datagrid_rows.cpp, moves and writes in
// datagrid_write.cpp, keys in datagrid_keys.cpp, the cell being edited in
// datagrid_edit.cpp, the model and the painting in datagrid_model.cpp and
// datagrid_paint.cpp.

#include "platform/forms/datagrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/forms/datacombo.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/datagrid_impl.h"
#include "platform/forms/internal/grid_view.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/label.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {

// Null and Empty both come out as an empty string, so the text alone no longer tells them apart.
// Booleans are caught before CStr so that true shows as "-1" and false as "0".
std::string cellTextOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::string();
  if (v.isBoolean()) return v.rawBool() ? "-1" : "0";
  return vb::CStr(v);
}

void GridColumn::setValue(const vb::Variant& v) { setText(cellTextOf(v)); }

// Adding a bookmark already in the list keeps its old place in the selection order, yet still
// calls changed.
void SelBookmarkList::Add(Bookmark b) {
  if (!contains(b)) items_.push_back(b);
  if (changed) changed();
}

// The index is checked before anything is erased, so a bad one raises error 9 with the list
// untouched. The bookmarks after it move down by one.
void SelBookmarkList::Remove(int i) {
  if (i < 0 || i >= Count()) vb::raise(9, "Subscript out of range");
  items_.erase(items_.begin() + i);
  if (changed) changed();
}

void SelBookmarkList::RemoveAll() {
  items_.clear();
  if (changed) changed();
}

bool SelBookmarkList::contains(Bookmark b) const { return std::find(items_.begin(), items_.end(), b) != items_.end(); }

DataGrid::DataGrid(Form* form, std::string name) : Control(form, std::move(name)), impl_(std::make_unique<Impl>()) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  impl_->caption = new QLabel(box);
  impl_->caption->setAlignment(Qt::AlignCenter);
  impl_->caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
  impl_->caption->setAutoFillBackground(true);
  impl_->caption->hide();
  layout->addWidget(impl_->caption);
  impl_->table = new QTableView(box);
  impl_->model = new detail::GridModel(this);
  impl_->table->setModel(impl_->model);
  impl_->table->setItemDelegate(detail::makeCellPainter(impl_->table));
  // The table's own selection only mirrors selBookmarks_: syncView replaces it each time it
  // redraws. Whole rows are selected because a bookmark names a row, not a cell.
  impl_->table->setSelectionMode(QAbstractItemView::MultiSelection);
  impl_->table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Qt opens no editor of its own; the text being typed is held in impl_->edit.
  impl_->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows are chosen by their headers and cells only: the corner would
  // select every row on screen behind the grid's own selection.
  impl_->table->setCornerButtonEnabled(false);
  // A row is one line high: a narrow cell cuts its text, never wraps it to
  // its first word.
  impl_->table->setWordWrap(false);
  impl_->table->verticalHeader()->setDefaultSectionSize(detail::px(RowHeight()));
  impl_->table->verticalHeader()->setFixedWidth(16);
  impl_->table->horizontalHeader()->setHighlightSections(false);
  impl_->table->setAlternatingRowColors(false);
  layout->addWidget(impl_->table);
  setView(std::make_unique<detail::View>(box));
  // Focus given to the grid lands on the table, whose keys reach the form.
  box->setFocusProxy(impl_->table);
  // A child of the viewport, so the cell rectangle from visualRect can be used for its geometry as
  // it is.
  impl_->dropButton = new QToolButton(impl_->table->viewport());
  impl_->dropButton->setArrowType(Qt::DownArrow);
  impl_->dropButton->setFocusPolicy(Qt::NoFocus);
  impl_->dropButton->hide();
  // The arrow stands on the current cell: a click on it enters the grid
  // there, as a click on the cell would, and drops the cell's list down.
  QObject::connect(impl_->dropButton, &QToolButton::clicked, impl_->dropButton, [this] {
    detail::userAction([this] {
      if (focusByClick()) dropDownList();
    }, true);
  });
  detail::routeInput(this, impl_->table, detail::InputFilter::Mouse::Pass);
  auto* f = detail::routeInput(this, impl_->table->viewport(), detail::InputFilter::Mouse::Pass);
  // Turns presses on the cells into the grid's user entry points. Events other than presses and
  // double-clicks are left alone by returning false.
  f->mouseHook = [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const QModelIndex i = impl_->table->indexAt(me->position().toPoint());
    long row = i.isValid() ? i.row() : -1;
    int col = i.isValid() ? i.column() : -1;
    // The first press is remembered by bookmark, not by row number, because the click it causes
    // may write a row and shift the lines. A double-click then goes to the row and column first
    // pressed, even if another line now lies under the pointer. If that bookmark no longer has a
    // row, the cell under the pointer is used.
    if (e->type() == QEvent::MouseButtonPress) impl_->firstPress.pressed({bookmarkAt(row), col});
    if (e->type() == QEvent::MouseButtonDblClick) {
      const auto [first, firstCol] = impl_->firstPress.forDoubleClick({bookmarkAt(row), col});
      if (const long r = rowOf(first); r >= 0) row = r, col = firstCol;
    }
    // A click below the rows enters the grid (at its first cell).
    if (row < 0) {
      if (e->type() == QEvent::MouseButtonPress && !hasFocus()) detail::userAction([this] { focus(); }, true);
      return true;
    }
    // The double-click is tested before the modifiers, so one made with Ctrl or Shift held is
    // still a double-click.
    if (e->type() == QEvent::MouseButtonDblClick) detail::userAction([this, row, col] { dblClickRow(row, col); }, true);
    else if (me->modifiers() & Qt::ControlModifier) detail::userAction([this, row, col] { ctrlClickRow(row, col); }, true);
    else if (me->modifiers() & Qt::ShiftModifier) detail::userAction([this, row, col] { shiftClickRow(row, col); }, true);
    else detail::userAction([this, row, col] { clickRow(row, col); }, true);
    return true;
  };
  auto* hf = detail::routeInput(this, impl_->table->horizontalHeader()->viewport(), detail::InputFilter::Mouse::Pass);
  hf->mouseHook = [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return false;
    const int col = impl_->table->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (col >= 0) detail::userAction([this, col] { clickHead(col); }, true);
    return true;
  };
  // A click on a row's header (record selector) makes that row current and
  // selected.
  auto* rf = detail::routeInput(this, impl_->table->verticalHeader()->viewport(), detail::InputFilter::Mouse::Pass);
  rf->mouseHook = [this](QObject*, QEvent* e) {
    // A double-click counts as one more click here, so a quick second Ctrl+click on a header
    // toggles the row again.
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const long row = impl_->table->verticalHeader()->logicalIndexAt(me->position().toPoint());
    if (row < 0) return true;
    // Keeps only the Shift (1) and Ctrl (2) bits, the two clickRowHeader reads.
    const int shift = detail::vbShiftMask(me->modifiers()) & 3;
    detail::userAction([this, row, shift] { clickRowHeader(row, shift); }, true);
    return true;
  };
  // From here on each change of the selection, by a click or by code, redraws through syncView.
  selBookmarks_.changed = [this] { syncView(); };
  routeCellMenu();
  detail::addIdleCheck(this, [this] { syncFromRecordset(); });
}

// The idle check captures this grid, so it is removed, and posted calls are cancelled, before the
// members go. The data control is not owned, only told to forget the grid.
DataGrid::~DataGrid() {
  detail::removeIdleCheck(this);
  detail::cancelPosted(this);
  if (data_) data_->detach(this);
}

// ---- Design -------------------------------------------------------------------

void DataGrid::setDataSource(Data& d) {
  // The old source is detached first, so the grid is never attached to two; setting the same
  // source again detaches and reattaches it.
  if (data_) data_->detach(this);
  data_ = &d;
  d.attach(this);
}

GridColumn& DataGrid::addColumn(const std::string& caption) {
  // columnCount() is read before the column is appended, so it is the new column's own index: the
  // third column gets 2.
  columns_.push_back(std::make_unique<GridColumn>(this, columnCount(), ""));
  columns_.back()->setCaption(caption);
  // Cells, changed flags and styles run parallel to columns_, so the rows already there must grow
  // with it. The blank new row is rebuilt after that for the same reason.
  for (auto& r : impl_->rows) r.cells.resize(columns_.size()), r.changed.resize(columns_.size()), r.styles.resize(columns_.size());
  impl_->newRow = blankNewRow();
  syncView();
  return *columns_.back();
}

void DataGrid::setAllowUpdate(bool v) { allowUpdate_ = v; }

void DataGrid::setAllowAddNew(bool v) {
  allowAddNew_ = v;
  // The model is reset before syncView, which looks up its rows and cells through the model.
  impl_->model->reset();
  syncView();
}

void DataGrid::setRecordSelectors(bool v) {
  recordSelectors_ = v;
  impl_->table->verticalHeader()->setVisible(v);
}

void DataGrid::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

// A height of zero or less means automatic: the font's line height plus 4 pixels, so a 15-pixel
// line gives a 19-pixel row. It is worked out on each call and so follows a change of font.
double DataGrid::RowHeight() const {
  if (rowHeight_ > 0) return rowHeight_;
  QFontMetrics fm(detail::toQFont(Font()));
  return detail::twips(fm.height() + 4);
}

void DataGrid::setRowHeight(double twips) {
  rowHeight_ = twips;
  // Passes RowHeight() rather than the argument, so that zero or less falls back to the font's
  // height.
  impl_->table->verticalHeader()->setDefaultSectionSize(detail::px(RowHeight()));
}

double DataGrid::captionWidth(int index) {
  const QHeaderView* header = impl_->table->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // The header's margin counts on both sides: a 60-pixel caption with a margin of 4 needs 68
  // pixels, then turned into twips.
  return detail::twips(header->fontMetrics().horizontalAdvance(detail::qs(Columns(index).Caption())) + 2 * margin);
}

void DataGrid::setRedraw(bool v) {
  redraw_ = v;
  impl_->table->setUpdatesEnabled(v);
  // While redraw is off syncView stops before the rows and the selection, so turning it on has to
  // catch up here.
  if (v) syncView();
}

GridColumn& DataGrid::Columns(int index) {
  if (index < 0 || index >= columnCount()) vb::raise(9, "Subscript out of range");
  return *columns_[static_cast<std::size_t>(index)];
}

GridColumn& DataGrid::Columns(const std::string& name) {
  // Case is ignored, and the first column matching by either field or caption wins: an earlier
  // column's caption beats a later column's field name.
  for (auto& c : columns_)
    if (vb::textEquals(c->DataField(), name, vb::vbTextCompare) || vb::textEquals(c->Caption(), name, vb::vbTextCompare))
      return *c;
  vb::raise(9, "Subscript out of range");
}

// Asking for an existing name, in any case, returns that set instead of a second one. The sets are
// held by pointer, so references handed out stay valid as the list grows.
StyleSet& DataGrid::addStyleSet(const std::string& name) {
  if (StyleSet* s = findStyleSet(name)) return *s;
  styleSets_.push_back(std::make_unique<StyleSet>(name));
  return *styleSets_.back();
}

StyleSet* DataGrid::findStyleSet(const std::string& name) {
  for (auto& s : styleSets_)
    if (vb::textEquals(s->Name(), name, vb::vbTextCompare)) return s.get();
  return nullptr;
}


// ---- User entry points ---------------------------------------------------------------

bool DataGrid::focusByClick() {
  if (hasFocus()) return true;
  // The flag is up only while the focus moves, so that focusEntered does not jump to the first
  // cell and lose the one clicked.
  impl_->clickEntry = true;
  const bool moved = Parent().moveFocus(this);
  impl_->clickEntry = false;
  return moved;
}

void DataGrid::clickRow(long row, int col) {
  detail::userAction([this, row, clicked = col] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    int col = clicked;
    if (!focusByClick()) return;
    // A refused move ends the click here: column and selection stay as they are and Click is not
    // raised.
    if (!moveTo(row, true)) return;
    // A click that names no column keeps the current one, unless that is not shown in an editable
    // grid; then the first column that takes keys is used.
    if (col < 0 && editable() && !shownColumn(col_)) col = firstKeyColumn();
    if (col >= 0 && col < columnCount() && col != col_) {
      // The commit must come before col_ changes, since it concerns the cell being left. If it is
      // refused, the old column stays current.
      if (!commitCell()) return;
      const int last = col_;
      col_ = col;
      RowColChange.raise(bookmarkAt(row_), last);
    }
    if (rowsByHeader()) {
      if (selBookmarks_.Count() > 0) selBookmarks_.RemoveAll();
      // Needed even when nothing was selected, because the current cell may have moved.
      syncView();
    } else if (row < Rows()) {
      selBookmarks_.RemoveAll();
      selBookmarks_.Add(bookmarkAt(row));
    }
    Click.raise();
  });
}

void DataGrid::ctrlClickRow(long row, int col) {
  detail::userAction([this, row, col] {
    // In a multi-select list this only adds the row: a second Ctrl+click leaves it selected, and
    // the current column does not change.
    if (!multiSelect_ || rowsByHeader()) {
      clickRow(row, col);
      return;
    }
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    if (!focusByClick() || !moveTo(row, true)) return;
    if (row < Rows()) selBookmarks_.Add(bookmarkAt(row));
    Click.raise();
  });
}

void DataGrid::shiftClickRow(long row, int col) {
  detail::userAction([this, row, col] {
    if (!multiSelect_ || row_ < 0 || rowsByHeader()) {
      clickRow(row, col);
      return;
    }
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    // Taken before moveTo changes row_. From the new-row line the range starts at the last data
    // row: with 5 rows, row_ 5 gives 4.
    const long from = std::min(row_, Rows() - 1);
    if (!focusByClick() || !moveTo(row, true)) return;
    selBookmarks_.RemoveAll();
    // Rows are added in display order whichever way the range runs: from 4 to 2 adds 2, 3, 4.
    for (long r = std::min(from, row); r <= std::max(from, row) && r < Rows(); ++r) selBookmarks_.Add(bookmarkAt(r));
    Click.raise();
  });
}

void DataGrid::clickRowHeader(long row, int Shift) {
  detail::userAction([this, row, Shift] {
    if (!rowsByHeader()) {
      // A list: its row headers select as its cells do.
      if (Shift & 2) ctrlClickRow(row);
      else if (Shift & 1) shiftClickRow(row);
      else clickRow(row);
      return;
    }
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    // Shift selects from the row whose header was clicked last (else the
    // current row), as it was before this click.
    const long anchor = rowOf(impl_->anchor) >= 0 && rowOf(impl_->anchor) < Rows() ? rowOf(impl_->anchor) : row_;
    // The commit is made even when the header belongs to the current row, so a click there also
    // ends the edit.
    if (!focusByClick() || !commitCell() || !moveTo(row, true)) return;
    if (!shownColumn(col_)) {
      col_ = firstKeyColumn();
      syncView();
    }
    if (row < Rows()) {
      const Bookmark b = bookmarkAt(row);
      // A Shift click leaves the anchor alone, so ranges keep pivoting on it: click 2, Shift+click
      // 5 selects 2 to 5, then Shift+click 1 selects 1 to 2.
      if ((Shift & 1) && multiSelect_ && anchor >= 0) {
        selBookmarks_.RemoveAll();
        for (long r = std::min(anchor, row); r <= std::max(anchor, row) && r < Rows(); ++r) selBookmarks_.Add(bookmarkAt(r));
      } else if ((Shift & 2) && multiSelect_) {
        if (selBookmarks_.contains(b)) {
          const auto& items = selBookmarks_.items();
          selBookmarks_.Remove(static_cast<int>(std::find(items.begin(), items.end(), b) - items.begin()));
        } else selBookmarks_.Add(b);
        impl_->anchor = b;
      } else {
        selBookmarks_.RemoveAll();
        selBookmarks_.Add(b);
        impl_->anchor = b;
      }
    } else if (selBookmarks_.Count() > 0) {
      selBookmarks_.RemoveAll();  // the new-row line is never selected
    }
    Click.raise();
  });
}

void DataGrid::dblClickRow(long row, int col) {
  detail::userAction([this, row, col] {
    clickRow(row, col);
    // clickRow returns nothing, so row_ shows whether the move was made; if not, no cell opens and
    // DblClick is not raised.
    if (row_ != row) return;
    if (col < 0 || col == col_) openCell();
    DblClick.raise();
  });
}

void DataGrid::clickHead(int col) {
  detail::userAction([this, col] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    HeadClick.raise(col);
  });
}

void DataGrid::editCell(long row, int col, const std::string& text) {
  detail::userAction([this, row, col, &text] {
    clickRow(row, col);
    // Nothing is typed unless the click really reached this cell and the grid has the focus.
    if (row_ != row || col_ != col || !hasFocus()) return;
    const bool isNew = row == Rows();
    // The new-row line may be typed in even where updates are not allowed; a locked column refuses
    // in both cases.
    if ((!allowUpdate_ && !isNew) || Columns(col).Locked()) return;
    impl_->editing = true;
    // A MaxLength of 0 means no limit; with 5, "ABCDEFG" is cut to "ABCDE" before the commit.
    const long room = Columns(col).MaxLength();
    impl_->edit = detail::LineText{room > 0 ? vb::Left(text, room) : text};
    commitCell();
  });
}

void DataGrid::chooseFromDropDown(long row, int col, long listRow) {
  detail::userAction([this, row, col, listRow] {
    DataDropDown* dd = Columns(col).DropDown();
    if (!dd) return;
    // Goes through editCell, so the same checks and column events apply as for typing. CloseUp is
    // raised even if the cell did not take the text.
    editCell(row, col, dd->chosenText(listRow));
    dd->CloseUp.raise();
  });
}

// False means the changed row could not be written.
bool DataGrid::beforeFocusLeaves() {
  if (!rowChanged()) return true;
  return writeRow();
}

void DataGrid::focusEntered() {
  if (!impl_->clickEntry && editable()) enterFirstCell();
}


// Brings the widget in line with the grid's state: caption, widths, selection, current cell and
// drop-down button, in that order.
void DataGrid::syncView() {
  if (!impl_ || !impl_->table) return;
  QTableView* t = impl_->table;
  impl_->caption->setText(detail::qs(captionDisplayText(caption_)));
  impl_->caption->setVisible(!caption_.empty());
  const std::vector<double> widths = shownWidths();
  // The columns' edges are rounded, not each width: the shown columns end
  // where their widths together do, never a pixel or two past the room
  // laid out for them (a sideways bar over the last row).
  double edge = 0;
  // With three columns of 10.6 pixels the edges fall at 11, 21 and 32, giving widths 11, 10 and
  // 11; rounding each width would give 33.
  int left = 0;
  for (int i = 0; i < columnCount(); ++i) {
    GridColumn& c = *columns_[static_cast<std::size_t>(i)];
    const double width = std::max(0.0, widths[static_cast<std::size_t>(i)]);
    t->setColumnHidden(i, !c.Visible());
    // A hidden column keeps its width but adds nothing to the running edge.
    if (!c.Visible()) {
      t->setColumnWidth(i, detail::px(width));
      continue;
    }
    edge += width;
    const int right = detail::px(edge);
    t->setColumnWidth(i, std::max(0, right - left));
    left = right;
  }
  t->verticalHeader()->setDefaultSectionSize(detail::px(RowHeight()));
  if (!redraw_) return;
  impl_->model->changedAll();
  QItemSelection sel;
  for (Bookmark b : selBookmarks_.items()) {
    const long r = rowOf(b);
    // A bookmark without a row is skipped in the view but stays in selBookmarks_.
    if (r >= 0) sel.select(impl_->model->index(static_cast<int>(r), 0), impl_->model->index(static_cast<int>(r), std::max(0, columnCount() - 1)));
  }
  t->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  if (row_ >= 0 && row_ < impl_->model->rowCount() && columnCount() > 0) {
    // NoUpdate moves the current cell without touching the selection just set.
    t->selectionModel()->setCurrentIndex(impl_->model->index(static_cast<int>(row_), std::clamp(col_, 0, columnCount() - 1)),
                                         QItemSelectionModel::NoUpdate);
    t->scrollTo(impl_->model->index(static_cast<int>(row_), 0));
  }
  // Placed after the scroll, which may have moved the cell the button stands on.
  impl_->dropButton->hide();
  if (currentDropDown() && !t->isColumnHidden(col_)) {
    const QRect cell = t->visualRect(impl_->model->index(static_cast<int>(row_), col_));
    // The button is as wide as the cell is high, up to 18 pixels. QRect::right() is the last pixel
    // inside, hence the + 1: right 99 and side 18 cover 82 to 99.
    const int side = std::min(cell.height(), 18);
    impl_->dropButton->setGeometry(cell.right() - side + 1, cell.top(), side, cell.height());
    impl_->dropButton->show();
  }
}


}  // namespace vb
