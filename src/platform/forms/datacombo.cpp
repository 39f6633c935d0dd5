/*
 * Keeps a data control's rows in memory as a list, and drives an editable combo box and a grid
 * drop-down from it. A refresh rereads the rows, then onChanged lets the combo find its current
 * row again and refill its widget. Keys and picked rows change the combo's own text and current
 * row first; the widget is then brought in line with its signals blocked, so nothing echoes back.
 * Typed text stays provisional until the list closes, the focus leaves or the form closes, and is
 * then settled into a choice.
 */
#include "platform/forms/datacombo.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "platform/forms/form.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {

// ---- DataList -----------------------------------------------------------------------

DataList::~DataList() {
  if (data_) data_->detach(this);
}

void DataList::setRowSource(Data& d) {
  // Leaves the former data control first, or it would go on calling this list. No rows are read
  // here; that waits for the next refresh or reread().
  if (data_) data_->detach(this);
  data_ = &d;
  d.attach(this);
}

GridColumn& DataList::Columns(int index) {
  if (index < 0 || index >= columnCount()) vb::raise(9, "Subscript out of range");
  return *columns_[static_cast<std::size_t>(index)];
}

GridColumn& DataList::Columns(const std::string& name) {
  for (auto& c : columns_)
    if (vb::textEquals(c->DataField(), name, vb::vbTextCompare)) return *c;
  vb::raise(9, "Subscript out of range");
}

void DataList::dataRefreshed() { reread(); }

void DataList::dataControlGone() { data_ = nullptr; }

void DataList::reread() {
  std::vector<std::string> names;
  rows_.clear();
  if (data_ && data_->hasRecordset()) {
    // Walks a clone, so reading to the end does not move the current record that other bound
    // controls follow.
    jet::Recordset walk = data_->Recordset().Clone();
    jet::FieldList fields = walk.Fields();
    for (int i = 0; i < fields.Count(); ++i) names.push_back(fields[i].Name());
    if (walk.RecordCount() > 0)
      for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        Row r{walk.Bookmark(), {}, false};
        for (int i = 0; i < fields.Count(); ++i) r.cells.push_back(cellTextOf(walk.Fields(i).Value()));
        rows_.push_back(std::move(r));
      }
  }
  // With the same field names in the same order the column objects are kept, and so are the
  // settings made on them. InitColumnProps is raised only when the columns are rebuilt and there
  // is at least one.
  bool same = names.size() == columns_.size();
  for (std::size_t i = 0; same && i < names.size(); ++i) same = columns_[i]->DataField() == names[i];
  if (!same) {
    columns_.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
      columns_.push_back(std::make_unique<GridColumn>(this, static_cast<int>(i), names[i]));
    if (!names.empty()) InitColumnProps.raise();
  }
  // Old row numbers mean nothing after a reread; onChanged gives the owner the chance to find its
  // row again.
  current_ = -1;
  if (onChanged) onChanged();
}

void DataList::ensureLoaded(long row) {
  Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.loaded) return;
  // Marked before the event, so a handler that reads this row through cell() does not raise
  // RowLoaded again.
  r.loaded = true;
  const long saved = loading_;
  // While loading_ is set, cellText and setCellText work on this row instead of the current one.
  // The guard puts the former value back even if the handler throws, and makes nesting work: a
  // handler for row 5 that reads an unloaded row 7 takes loading_ from 5 to 7 and back to 5.
  loading_ = row;
  struct Restore {
    long& l;
    long v;
    ~Restore() { l = v; }
  } restore{loading_, saved};
  RowLoaded.raise(r.bookmark);
}

namespace {
int columnIndexOf(const std::vector<std::unique_ptr<GridColumn>>& cols, const std::string& field, int fallback) {
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (vb::textEquals(cols[i]->DataField(), field, vb::vbTextCompare)) return static_cast<int>(i);
  return fallback;
}
}  // namespace

std::string DataList::cell(long row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= columnCount()) return std::string();
  ensureLoaded(row);
  return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

// A display field that is unset or unknown falls back to column 0; a row out of range gives an
// empty text.
std::string DataList::displayOf(long row) { return cell(row, columnIndexOf(columns_, displayField_, 0)); }

std::string DataList::valueOf(long row) { return cell(row, columnIndexOf(columns_, valueField_, 0)); }

long DataList::findPrefix(const std::string& text) {
  // Compares as many characters as were given: "but" finds "Butter", as its first three letters
  // match ignoring case. An empty text would match row 0, so callers test for it first. Each row
  // looked at is loaded, which may raise RowLoaded.
  const long n = vb::Len(text);
  for (long r = 0; r < Rows(); ++r)
    if (vb::textEquals(vb::Left(displayOf(r), n), text, vb::vbTextCompare)) return r;
  return -1;
}

long DataList::findDisplay(const std::string& text) {
  // Two passes, so an exact match further down wins over an earlier one that differs in case: with
  // rows "Salt" and "salt", the text "salt" gives row 1.
  for (long r = 0; r < Rows(); ++r)
    if (displayOf(r) == text) return r;
  for (long r = 0; r < Rows(); ++r)
    if (vb::textEquals(displayOf(r), text, vb::vbTextCompare)) return r;
  return -1;
}

std::string DataList::cellText(int col) const {
  // The row being loaded takes precedence over the current one. A bad column raises an error, but
  // having no row just gives an empty text.
  const long row = loading_ >= 0 ? loading_ : current_;
  if (col < 0 || col >= columnCount()) vb::raise(9, "Subscript out of range");
  if (row < 0 || row >= Rows()) return std::string();
  return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

void DataList::setCellText(int col, const std::string& text) {
  const long row = loading_ >= 0 ? loading_ : current_;
  if (col < 0 || col >= columnCount() || row < 0 || row >= Rows()) return;
  rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)] = text;  // display only
}

void DataList::columnChanged(int) {
  if (onChanged) onChanged();
}

// ---- DataCombo --------------------------------------------------------------------------

namespace {
// Tells when a combo's list closes, however it closed (a row picked, Escape,
// a click elsewhere), after the widget has reported a row picked.
class ListClosed : public QObject {
 public:
  ListClosed(QObject* parent, std::function<void()> closed) : QObject(parent), closed_(std::move(closed)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Queued, so it runs after the hide has been handled. A picked row has by then gone through
    // choose(), which clears typed_, and settleTyped() finds nothing to do.
    if (e->type() == QEvent::Hide) QMetaObject::invokeMethod(this, closed_, Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void()> closed_;
};

// Tells that Escape reached the open list (it closes the list itself).
class ListEscape : public QObject {
 public:
  ListEscape(QObject* parent, bool& escaped) : QObject(parent), escaped_(escaped) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Only notes the key; returning false lets it go on and close the list.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) escaped_ = true;
    return false;
  }

 private:
  bool& escaped_;
};
}  // namespace

DataCombo::DataCombo(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* c = new QComboBox();
  c->setEditable(true);
  // Rows come from list_ alone and completion from replaceSelection(), so the widget's own
  // insertion and completer are off.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);
  setView(std::make_unique<detail::View>(c));
  auto* filter = detail::routeInput(this, c, detail::InputFilter::Mouse::FocusThenPass);
  auto* popup = new QTableView();
  popup->setSelectionBehavior(QAbstractItemView::SelectRows);
  popup->verticalHeader()->hide();
  popup->setModel(new QStandardItemModel(popup));
  c->setModel(popup->model());
  c->setView(popup);
  detail::keepOffList(c, filter);
  if (QLineEdit* le = c->lineEdit()) {
    detail::routeComboEdit(this, le, edit_, [this](const std::string& t) { textFromView(t); });
  }
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                   [this](int i) { detail::userAction([this, i] { chooseRow(i); }, true); });
  popup->window()->installEventFilter(
      new ListClosed(c, [this] { detail::userAction([this] { listClosed(); }, true); }));
  auto* escape = new ListEscape(c, listEscaped_);
  // The filter sits on both the table and its window, so Escape is noted whichever of them
  // receives it. The flag holds until listClosed() takes it.
  popup->installEventFilter(escape);
  popup->window()->installEventFilter(escape);
  list_.onChanged = [this] {
    // A reread has dropped the current row. Text still being typed is matched by its start, a
    // settled text as a whole.
    if (!edit_.text.empty()) list_.setCurrentRow(typed_ ? list_.findPrefix(edit_.text) : list_.findDisplay(edit_.text));
    syncView();
  };
  setBackColor(vbWindowBackground);
}

DataCombo::~DataCombo() = default;

void DataCombo::setText(const std::string& t) {
  edit_.text = chosen_ = t;
  edit_.caretTo(0);
  typed_ = false;
  list_.setCurrentRow(t.empty() ? -1 : list_.findDisplay(t));
  syncView();
}

// The Move methods change only the current row, which Columns(i) then reads; the text stays as it
// is and no event is raised.
void DataCombo::MoveFirst() { list_.setCurrentRow(Rows() > 0 ? 0 : -1); }

void DataCombo::MoveNext() {
  if (Rows() == 0) return;
  // From no row (-1) this gives row 0; on the last of five rows, min(4, 5) stays at 4.
  list_.setCurrentRow(std::min(Rows() - 1, currentRow() + 1));
}

void DataCombo::MovePrevious() {
  if (Rows() == 0) return;
  list_.setCurrentRow(std::max(0L, currentRow() - 1));
}

// An empty list gives 0 - 1 = -1, which is the value for no row.
void DataCombo::MoveLast() { list_.setCurrentRow(Rows() - 1); }

void DataCombo::ReBind() { list_.reread(); }
void DataCombo::Refresh() {
  list_.reread();
  Control::Refresh();
}

void DataCombo::chooseRow(long row) {
  detail::userAction([this, row] {
    // A choice needs a combo the user could really reach, and the focus must be obtained first; if
    // it is refused, nothing changes.
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    if (!hasFocus() && !focus()) return;
    // Tested after the focus change, since code run by it could have reread the list.
    if (row < 0 || row >= Rows()) return;
    choose(row, true);
  });
}

void DataCombo::choose(long row, bool fromList) {
  // DropDown belongs to a pick from the list; typed text that settles on a row skips it. Text,
  // stored choice and current row are all set before Change, Click and CloseUp, so handlers see
  // the new state. Change needs a different text, while Click and CloseUp come even when the same
  // row is chosen again.
  if (fromList) DropDown.raise();
  const std::string before = edit_.text;
  edit_.text = chosen_ = list_.displayOf(row);
  edit_.selectAll();
  typed_ = false;
  list_.setCurrentRow(row);
  syncEdit();
  if (edit_.text != before) Change.raise();
  Click.raise();
  CloseUp.raise();
}

// Typed text becomes a choice, or gives way to the stored one; in a combo
// not limited to its list, text that names no row is kept as the choice.
void DataCombo::settleTyped() {
  if (!typed_) return;
  // Cleared before any event, so a handler that moves the focus does not settle the same text
  // twice.
  typed_ = false;
  // Without the limit only a whole match names a row. With rows "Butter" and "Milk", "butter"
  // chooses the first, while "Buttermix" names none and becomes the stored choice itself.
  if (!limitToList_) {
    const long named = edit_.text.empty() ? -1 : list_.findDisplay(edit_.text);
    if (named >= 0 && list_.displayOf(named) != chosen_) {
      choose(named, false);
      return;
    }
    if (named < 0) chosen_ = edit_.text;
    showChosen();
    return;
  }
  // With the limit the start of a row is enough: "But" chooses "Butter", but "Buttermix" starts no
  // row and the stored choice returns. A row that already is the stored choice is only shown
  // again, without Click.
  const long row = edit_.text.empty() ? -1 : list_.findPrefix(edit_.text);
  if (row >= 0 && list_.displayOf(row) != chosen_) {
    choose(row, false);
    return;
  }
  showChosen();
}

// The stored choice on show again; nothing is chosen.
void DataCombo::showChosen() {
  // Raises Change if the text on show differed, but no Click or CloseUp, because nothing was
  // picked.
  typed_ = false;
  const std::string before = edit_.text;
  edit_.text = chosen_;
  edit_.selectAll();
  list_.setCurrentRow(chosen_.empty() ? -1 : list_.findDisplay(chosen_));
  syncEdit();
  if (edit_.text != before) Change.raise();
}

// Escape gives up what was typed or walked to in the list; any other way of
// closing it chooses the row the typed text starts.
void DataCombo::listClosed() {
  // Taken and cleared at once, so the next closing does not count as escaped too.
  const bool escaped = listEscaped_;
  listEscaped_ = false;
  if (escaped) showChosen();
  else settleTyped();
}

bool DataCombo::beforeFocusLeaves() {
  // Settling may change the text but does not hold the focus back.
  settleTyped();
  return true;
}

void DataCombo::beforeFormClose() { settleTyped(); }

void DataCombo::keyboardEntered() {
  edit_.selectAll();
  syncEdit();
}

void DataCombo::replaceSelection(const std::string& s, bool typed) {
  // Taken before the edit and its completion, so edited() raises Change once for both together.
  const std::string before = edit_.text;
  edit_.replaceSelection(s);
  const long row = edit_.text.empty() ? -1 : list_.findPrefix(edit_.text);
  // A character typed at the end completes the text from the row it starts.
  if (row >= 0 && typed && edit_.selStart == vb::Len(edit_.text)) {
    // With "B" on show, typing "u" gives "Bu" and end = 2. The row "Butter" adds "tter" from its
    // third character, and selLength becomes 6 - 2 = 4. The added tail stays selected, so the next
    // character typed replaces it.
    const long end = edit_.selStart;
    edit_.text += vb::Mid(list_.displayOf(row), end + 1);
    edit_.selLength = vb::Len(edit_.text) - end;
  }
  edited(before);
}

// The text was typed: the row it starts becomes current.
void DataCombo::edited(const std::string& before) {
  // chosen_ is left alone here, so Escape or an unmatched text can still return to it.
  typed_ = true;
  list_.setCurrentRow(edit_.text.empty() ? -1 : list_.findPrefix(edit_.text));
  syncEdit();
  if (edit_.text != before) Change.raise();
}

void DataCombo::textFromView(const std::string& viewText) {
  // Equal text means the widget reports what the combo already holds; going on would mark it as
  // typed.
  if (viewText == edit_.text) return;
  // The widget's own paste or drop goes in as typed; the widget then shows
  // what the combo kept.
  if (paste_.widgetEdit(viewText)) {
    syncEdit();
    return;
  }
  // The widget already shows this text, so it is taken over without completion and without writing
  // it back.
  edit_.text = viewText;
  edit_.caretTo(edit_.selStart);
  typed_ = true;
  list_.setCurrentRow(viewText.empty() ? -1 : list_.findPrefix(viewText));
  Change.raise();
}

bool DataCombo::applyKey(int KeyCode, int Shift, int KeyAscii) {
  if (detail::isDropDownKey(KeyCode, Shift)) {
    if (auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr)) {
      // Brings the widget to the current row first, so the list opens there.
      syncEdit();
      c->showPopup();
    }
    return true;
  }
  if (KeyCode == 40 && Rows() > 0) {  // Down walks the list
    // Each press is a full choice with its events. From no row it takes row 0, and on the last row
    // it chooses that row again.
    chooseRow(std::min(Rows() - 1, currentRow() + 1));
    return true;
  }
  // A paste is typed without completion.
  if (paste_.key(KeyCode, Shift, KeyAscii)) return true;
  std::string insert;
  bool typed = false;
  switch (detail::lineKey(edit_, KeyCode, Shift, KeyAscii, insert, typed)) {
    // The key does not edit the line; false leaves it to the caller.
    case detail::LineKey::None: return false;
    case detail::LineKey::Done: syncEdit(); return true;
    case detail::LineKey::Replace: replaceSelection(insert, typed); return true;
  }
  return false;
}

void DataCombo::syncEdit() {
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (!c) return;
  // The blockers keep these updates from coming back as user input. The index must be set before
  // the text, because an editable combo box writes the row's text into its line edit when the
  // index changes, which would overwrite a half-typed text.
  QSignalBlocker b(c);
  c->setCurrentIndex(static_cast<int>(currentRow()));
  if (QLineEdit* le = c->lineEdit()) {
    QSignalBlocker bl(le);
    detail::showInWidget(le, edit_);
  }
}

void DataCombo::syncView() {
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (!c) return;
  QSignalBlocker b(c);
  auto* model = static_cast<QStandardItemModel*>(c->model());
  model->clear();
  model->setColumnCount(list_.columnCount());
  QStringList headers;
  // Falls back to column 0 like displayOf(), so the widget and the list agree on the column shown.
  const int displayCol = [&] {
    for (int i = 0; i < list_.columnCount(); ++i)
      if (vb::textEquals(list_.Columns(i).DataField(), list_.DataFieldToDisplay(), vb::vbTextCompare)) return i;
    return 0;
  }();
  for (int i = 0; i < list_.columnCount(); ++i) headers << detail::qs(list_.Columns(i).Caption());
  model->setHorizontalHeaderLabels(headers);
  for (long r = 0; r < Rows(); ++r) {
    QList<QStandardItem*> items;
    // Reading through cell() raises RowLoaded for rows not yet loaded, so the widget gets the
    // texts the handler put in.
    for (int i = 0; i < list_.columnCount(); ++i) items << new QStandardItem(detail::qs(list_.cell(r, i)));
    model->appendRow(items);
  }
  c->setModelColumn(displayCol);
  auto* popup = qobject_cast<QTableView*>(c->view());
  double total = 0;
  for (int i = 0; i < list_.columnCount(); ++i) {
    popup->setColumnHidden(i, !list_.Columns(i).Visible());
    popup->setColumnWidth(i, detail::px(list_.Columns(i).Width()));
    if (list_.Columns(i).Visible()) total += list_.Columns(i).Width();
  }
  // A set list width replaces the sum of the visible columns, but the list is never narrower than
  // the combo. With no list width, columns of 1000 and 2000 twips and a combo of 2500, the sum of
  // 3000 decides.
  popup->setMinimumWidth(std::max(detail::px(listWidth_ > 0 ? listWidth_ : total), detail::px(Width())));
  // Clearing the model lost the widget's current row, so row and text are put back last.
  syncEdit();
}

// ---- DataDropDown ------------------------------------------------------------------------

DataDropDown::DataDropDown(Form* form, std::string name) : Control(form, std::move(name)) { setVisible(false); }

DataDropDown::~DataDropDown() = default;

bool DataDropDown::holds(const std::string& text) {
  // The whole display text must match, not just its start; an empty text is held only if some row
  // displays nothing.
  for (long r = 0; r < Rows(); ++r)
    if (vb::textEquals(list_.displayOf(r), text, vb::vbTextCompare)) return true;
  return false;
}

}  // namespace vb
