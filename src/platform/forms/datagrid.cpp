#include "platform/forms/datagrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

#include "platform/forms/datacombo.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/drop_list.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_qt.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace vb {

void GridColumn::setValue(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) setText("");
  else if (v.isBoolean()) setText(v.rawBool() ? "-1" : "0");
  else setText(vb::CStr(v));
}

void SelBookmarkList::Add(Bookmark b) {
  if (!contains(b)) items_.push_back(b);
  if (changed) changed();
}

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

struct DataGrid::RowBuffer {
  Bookmark bookmark = noBookmark;
  std::vector<std::string> cells;
  std::vector<bool> changed;
  std::vector<std::string> styles;
  bool loaded = false;
  bool any() const { return std::find(changed.begin(), changed.end(), true) != changed.end(); }
};

namespace {

// A field's value as the grid shows it: Booleans "-1"/"0", Null "".
std::string cellTextOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::string();
  if (v.isBoolean()) return v.rawBool() ? "-1" : "0";
  return vb::CStr(v);
}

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

constexpr int CaretRole = Qt::UserRole + 2;
constexpr int SelectionRole = Qt::UserRole + 3;

// Characters of `t` to its UTF-16 units, as the painter counts them.
int unitsOf(const std::string& t, long chars) { return detail::units(vb::toUtf32(t), chars); }

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(DataGrid* g) : grid_(g) {}
  int rowCount(const QModelIndex& = QModelIndex()) const override {
    return static_cast<int>(grid_->Rows() + (grid_->AllowAddNew() ? 1 : 0));
  }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return grid_->columnCount(); }
  QVariant data(const QModelIndex& i, int role) const override {
    const long row = i.row();
    const int col = i.column();
    GridColumn& c = grid_->Columns(col);
    auto text = [&]() -> std::string {
      if (grid_->editingCell() && row == grid_->Row() && col == grid_->Col()) return grid_->editText();
      // Painting loads rows scrolled into view; a failing RowLoaded shows
      // the row as read, never breaks the paint.
      try {
        return grid_->bufferFor(row).cells.at(static_cast<std::size_t>(col));
      } catch (...) {
        return std::string();
      }
    };
    switch (role) {
      case Qt::DisplayRole:
        if (c.Style() == ssStyleCheckBox) return QVariant();
        return detail::qs(text());
      case Qt::CheckStateRole:
        if (c.Style() != ssStyleCheckBox || row >= grid_->Rows()) return QVariant();
        return text() == "0" || text().empty() ? Qt::Unchecked : Qt::Checked;
      case Qt::TextAlignmentRole:
        return static_cast<int>((c.Alignment() == ssCaptionAlignmentRight    ? Qt::AlignRight
                                 : c.Alignment() == ssCaptionAlignmentCenter ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft) |
                                Qt::AlignVCenter);
      case Qt::BackgroundRole: {
        const std::string style = safeStyle(row, col);
        if (StyleSet* s = style.empty() ? nullptr : grid_->findStyleSet(style); s && s->BackColor >= 0)
          return QBrush(detail::toQColor(s->BackColor));
        if (c.BackColor() >= 0) return QBrush(detail::toQColor(c.BackColor()));
        return QVariant();
      }
      case Qt::ForegroundRole:
        if (c.ForeColor() >= 0) return QBrush(detail::toQColor(c.ForeColor()));
        return QVariant();
      case CaretRole:
      case SelectionRole: {
        // The caret and the selection of the cell being edited, as indexes
        // into its shown text.
        if (!grid_->editingCell() || row != grid_->Row() || col != grid_->Col()) return QVariant();
        if (role == CaretRole) return unitsOf(grid_->editText(), grid_->editCaret());
        const auto [start, length] = grid_->editSelection();
        if (length <= 0) return QVariant();
        return QPoint(unitsOf(grid_->editText(), start), unitsOf(grid_->editText(), start + length));
      }
      case Qt::DecorationRole:
      case Qt::UserRole:
      case Qt::UserRole + 1: {
        // A style set's picture: left of the text (as an icon), or drawn
        // centred / right by the delegate.
        const std::string style = safeStyle(row, col);
        StyleSet* s = style.empty() ? nullptr : grid_->findStyleSet(style);
        if (!s || s->Picture.isNone()) return QVariant();
        const bool left = s->AlignmentPicture == 0;
        if (role == Qt::DecorationRole) return left ? QVariant(detail::imageOf(s->Picture)) : QVariant();
        if (left) return QVariant();
        return role == Qt::UserRole ? QVariant(detail::imageOf(s->Picture)) : QVariant(s->AlignmentPicture);
      }
      default: return QVariant();
    }
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    if (o == Qt::Horizontal) return section < grid_->columnCount() ? detail::qs(grid_->Columns(section).Caption()) : QVariant();
    return section == grid_->Row() ? QStringLiteral("\u25B6") : (section >= grid_->Rows() ? QStringLiteral("*") : QString());
  }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  void changedAll() {
    if (rowCount() && columnCount()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
  }

 private:
  std::string safeStyle(long row, int col) const {
    try {
      return grid_->cellStyle(row, col);
    } catch (...) {
      return std::string();
    }
  }
  DataGrid* grid_;
};

// Draws a style set's picture at its alignment in the cell, the frame of
// the cell that takes the keys, and the caret of a cell being edited.
class PictureDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
    const QVariant caret = i.data(CaretRole);
    QStyleOptionViewItem o = opt;
    // The cell being edited looks like an edit box, whatever its row.
    if (caret.isValid()) {
      o.state &= ~QStyle::State_Selected;
      p->fillRect(o.rect, o.palette.base());
    }
    QStyledItemDelegate::paint(p, o, i);
    const QVariant pic = i.data(Qt::UserRole);
    if (pic.isValid()) {
      const QImage img = pic.value<QImage>();
      const QRect r = opt.rect;
      const int x = i.data(Qt::UserRole + 1).toInt() == 1 ? r.right() - img.width() - 2 : r.center().x() - img.width() / 2;
      p->drawImage(QPoint(x, r.center().y() - img.height() / 2), img);
    }
    const QVariant selection = i.data(SelectionRole);
    if (selection.isValid()) drawSelection(p, o, i, selection.toPoint());
    if (opt.state & QStyle::State_HasFocus) {
      p->save();
      p->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
      p->drawRect(opt.rect.adjusted(1, 1, -1, -1));
      p->restore();
    }
    if (caret.isValid()) drawCaret(p, o, i, caret.toInt());
  }

 private:
  // Where the text's character `at` (in UTF-16 units) is drawn.
  int textX(QStyleOptionViewItem o, const QModelIndex& i, int at) const {
    initStyleOption(&o, i);
    const QWidget* w = o.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QFontMetrics fm(o.font);
    const int whole = fm.horizontalAdvance(o.text);
    int left = text.left() + margin;
    if (o.displayAlignment & Qt::AlignRight) left = text.right() - margin - whole;
    else if (o.displayAlignment & Qt::AlignHCenter) left = text.center().x() - whole / 2;
    return std::clamp(left + fm.horizontalAdvance(o.text.left(at)), o.rect.left() + 1, o.rect.right() - 1);
  }
  // The selected part of the text drawn again as selected, over the same place.
  void drawSelection(QPainter* p, QStyleOptionViewItem o, const QModelIndex& i, QPoint range) const {
    const int from = textX(o, i, range.x()), to = textX(o, i, range.y());
    if (to <= from) return;
    p->save();
    p->setClipRect(QRect(from, o.rect.top(), to - from, o.rect.height()));
    o.state |= QStyle::State_Selected;
    QStyledItemDelegate::paint(p, o, i);
    p->restore();
  }
  void drawCaret(QPainter* p, QStyleOptionViewItem o, const QModelIndex& i, int at) const {
    const int x = textX(o, i, at);
    p->save();
    p->setPen(QPen(o.palette.color(QPalette::Text), 1));
    p->drawLine(x, o.rect.top() + 3, x, o.rect.bottom() - 3);
    p->restore();
  }
};

}  // namespace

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
  GridModel* model = nullptr;
  QToolButton* dropButton = nullptr;  // on the current cell of a drop-down column
  void reindex() {
    index.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) index[rows[i].bookmark] = static_cast<long>(i);
  }
};

DataGrid::RowBuffer DataGrid::blankNewRow() const {
  const std::size_t n = columns_.size();
  return RowBuffer{newRowBookmark, std::vector<std::string>(n), std::vector<bool>(n), std::vector<std::string>(n), true};
}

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
  impl_->model = new GridModel(this);
  impl_->table->setModel(impl_->model);
  impl_->table->setItemDelegate(new PictureDelegate(impl_->table));
  impl_->table->setSelectionMode(QAbstractItemView::MultiSelection);
  impl_->table->setSelectionBehavior(QAbstractItemView::SelectRows);
  impl_->table->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
  impl_->dropButton = new QToolButton(impl_->table->viewport());
  impl_->dropButton->setArrowType(Qt::DownArrow);
  impl_->dropButton->setFocusPolicy(Qt::NoFocus);
  impl_->dropButton->hide();
  QObject::connect(impl_->dropButton, &QToolButton::clicked, impl_->dropButton, [this] {
    detail::userAction([this] { dropDownList(); }, true);
  });
  detail::routeInput(this, impl_->table, detail::InputFilter::Mouse::Pass);
  auto* f = detail::routeInput(this, impl_->table->viewport(), detail::InputFilter::Mouse::Pass);
  f->mouseHook = [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return true;
    const QModelIndex i = impl_->table->indexAt(me->position().toPoint());
    long row = i.isValid() ? i.row() : -1;
    int col = i.isValid() ? i.column() : -1;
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
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return true;
    const long row = impl_->table->verticalHeader()->logicalIndexAt(me->position().toPoint());
    if (row < 0) return true;
    const int shift = detail::vbShiftMask(me->modifiers()) & 3;
    detail::userAction([this, row, shift] { clickRowHeader(row, shift); }, true);
    return true;
  };
  selBookmarks_.changed = [this] { syncView(); };
  routeCellMenu();
  detail::addIdleCheck(this, [this] { syncFromRecordset(); });
}

DataGrid::~DataGrid() {
  detail::removeIdleCheck(this);
  detail::cancelPosted(this);
  if (data_) data_->detach(this);
}

// ---- Design -------------------------------------------------------------------

void DataGrid::setDataSource(Data& d) {
  if (data_) data_->detach(this);
  data_ = &d;
  d.attach(this);
}

GridColumn& DataGrid::addColumn(const std::string& caption) {
  columns_.push_back(std::make_unique<GridColumn>(this, columnCount(), ""));
  columns_.back()->setCaption(caption);
  for (auto& r : impl_->rows) r.cells.resize(columns_.size()), r.changed.resize(columns_.size()), r.styles.resize(columns_.size());
  impl_->newRow = blankNewRow();
  syncView();
  return *columns_.back();
}

void DataGrid::setAllowUpdate(bool v) { allowUpdate_ = v; }

void DataGrid::setAllowAddNew(bool v) {
  allowAddNew_ = v;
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

double DataGrid::RowHeight() const {
  if (rowHeight_ > 0) return rowHeight_;
  QFontMetrics fm(detail::toQFont(Font()));
  return detail::twips(fm.height() + 4);
}

void DataGrid::setRowHeight(double twips) {
  rowHeight_ = twips;
  impl_->table->verticalHeader()->setDefaultSectionSize(detail::px(RowHeight()));
}

double DataGrid::captionWidth(int index) {
  const QHeaderView* header = impl_->table->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  return detail::twips(header->fontMetrics().horizontalAdvance(detail::qs(Columns(index).Caption())) + 2 * margin);
}

void DataGrid::setRedraw(bool v) {
  redraw_ = v;
  impl_->table->setUpdatesEnabled(v);
  if (v) syncView();
}

GridColumn& DataGrid::Columns(int index) {
  if (index < 0 || index >= columnCount()) vb::raise(9, "Subscript out of range");
  return *columns_[static_cast<std::size_t>(index)];
}

GridColumn& DataGrid::Columns(const std::string& name) {
  for (auto& c : columns_)
    if (vb::textEquals(c->DataField(), name, vb::vbTextCompare) || vb::textEquals(c->Caption(), name, vb::vbTextCompare))
      return *c;
  vb::raise(9, "Subscript out of range");
}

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

// ---- Rows -----------------------------------------------------------------------

long DataGrid::Rows() const { return static_cast<long>(impl_->rows.size()); }

long DataGrid::Row() const {
  const_cast<DataGrid*>(this)->syncFromRecordset();
  return row_;
}

void DataGrid::setCol(int c) {
  if (c < 0 || c >= columnCount()) vb::raise(380, "Invalid property value");
  col_ = c;
  syncView();  // the cell drawn as current is the one that takes the keys
}

Bookmark DataGrid::bookmarkAt(long row) const {
  if (row >= 0 && row < Rows()) return impl_->rows[static_cast<std::size_t>(row)].bookmark;
  if (row == Rows() && allowAddNew_) return newRowBookmark;
  return noBookmark;
}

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
      const int n = std::min<int>(columnCount(), impl_->reader.Fields().Count());
      for (int i = 0; i < n; ++i) r.cells[static_cast<std::size_t>(i)] = cellTextOf(impl_->reader.Fields(i).Value());
    } catch (const vb::Error&) {
      // A row deleted meanwhile shows empty until the next refresh.
    }
  }
  r.loaded = true;
  // RowLoaded changes what is shown, never the stored value.
  const long saved = impl_->concernedRow;
  impl_->concernedRow = row;
  struct Restore {
    Impl& i;
    long v;
    ~Restore() { i.concernedRow = v; }
  } restore{*impl_, saved};
  RowLoaded.raise(r.bookmark);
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

bool DataGrid::rowChanged() const {
  if (impl_->editing) return true;
  if (row_ < 0) return false;
  const RowBuffer* r = row_ == Rows() ? &impl_->newRow : (row_ < Rows() ? &impl_->rows[static_cast<std::size_t>(row_)] : nullptr);
  return r && r->loaded && r->any();
}

bool DataGrid::editingCell() const { return impl_->editing; }
const std::string& DataGrid::editText() const { return impl_->edit.text; }
long DataGrid::editCaret() const {
  const detail::LineText& t = impl_->edit;
  return t.caretAtStart ? t.selStart : t.selStart + t.selLength;
}
std::pair<long, long> DataGrid::editSelection() const { return {impl_->edit.selStart, impl_->edit.selLength}; }
detail::LineText& DataGrid::lineEdit() { return impl_->edit; }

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
      for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) impl_->rows.push_back(RowBuffer{walk.Bookmark(), {}, {}, {}, false});
    }
  }
  impl_->reindex();
  impl_->newRow = blankNewRow();
  impl_->firstPress.forget();
}

void DataGrid::dataRefreshed() {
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

void DataGrid::ensureVisibleLoaded() {
  if (columns_.empty()) return;
  const long perPage = std::max<long>(1, static_cast<long>((Height() - 300) / RowHeight()));
  if (row_ >= 0 && row_ < impl_->topRow) impl_->topRow = row_;
  if (row_ >= impl_->topRow + perPage) impl_->topRow = row_ - perPage + 1;
  for (long r = impl_->topRow; r < std::min(Rows(), impl_->topRow + perPage); ++r) bufferFor(r);
}

// ---- Moves and writes ---------------------------------------------------------------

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

// ---- User entry points ---------------------------------------------------------------

bool DataGrid::focusByClick() {
  if (hasFocus()) return true;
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
    if (!moveTo(row, true)) return;
    if (col < 0 && editable() && !shownColumn(col_)) col = firstKeyColumn();
    if (col >= 0 && col < columnCount() && col != col_) {
      if (!commitCell()) return;
      const int last = col_;
      col_ = col;
      RowColChange.raise(bookmarkAt(row_), last);
    }
    if (rowsByHeader()) {
      if (selBookmarks_.Count() > 0) selBookmarks_.RemoveAll();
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
    const long from = std::min(row_, Rows() - 1);
    if (!focusByClick() || !moveTo(row, true)) return;
    selBookmarks_.RemoveAll();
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
    if (!focusByClick() || !commitCell() || !moveTo(row, true)) return;
    if (!shownColumn(col_)) {
      col_ = firstKeyColumn();
      syncView();
    }
    if (row < Rows()) {
      const Bookmark b = bookmarkAt(row);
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
    if (row_ != row || col_ != col || !hasFocus()) return;
    const bool isNew = row == Rows();
    if ((!allowUpdate_ && !isNew) || Columns(col).Locked()) return;
    impl_->editing = true;
    const long room = Columns(col).MaxLength();
    impl_->edit = detail::LineText{room > 0 ? vb::Left(text, room) : text};
    commitCell();
  });
}

void DataGrid::chooseFromDropDown(long row, int col, long listRow) {
  detail::userAction([this, row, col, listRow] {
    DataDropDown* dd = Columns(col).DropDown();
    if (!dd) return;
    editCell(row, col, dd->chosenText(listRow));
    dd->CloseUp.raise();
  });
}

bool DataGrid::beforeFocusLeaves() {
  if (!rowChanged()) return true;
  return writeRow();
}

void DataGrid::focusEntered() {
  if (!impl_->clickEntry && editable()) enterFirstCell();
}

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

bool DataGrid::cellEditable() {
  return (allowUpdate_ || (allowAddNew_ && row_ == Rows())) && row_ >= 0 && shownColumn(col_) && !Columns(col_).Locked();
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
  int left = 0;
  for (int i = 0; i < columnCount(); ++i) {
    GridColumn& c = *columns_[static_cast<std::size_t>(i)];
    const double width = std::max(0.0, widths[static_cast<std::size_t>(i)]);
    t->setColumnHidden(i, !c.Visible());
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
    if (r >= 0) sel.select(impl_->model->index(static_cast<int>(r), 0), impl_->model->index(static_cast<int>(r), std::max(0, columnCount() - 1)));
  }
  t->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  if (row_ >= 0 && row_ < impl_->model->rowCount() && columnCount() > 0) {
    t->selectionModel()->setCurrentIndex(impl_->model->index(static_cast<int>(row_), std::clamp(col_, 0, columnCount() - 1)),
                                         QItemSelectionModel::NoUpdate);
    t->scrollTo(impl_->model->index(static_cast<int>(row_), 0));
  }
  impl_->dropButton->hide();
  if (currentDropDown() && !t->isColumnHidden(col_)) {
    const QRect cell = t->visualRect(impl_->model->index(static_cast<int>(row_), col_));
    const int side = std::min(cell.height(), 18);
    impl_->dropButton->setGeometry(cell.right() - side + 1, cell.top(), side, cell.height());
    impl_->dropButton->show();
  }
}

}  // namespace vb
