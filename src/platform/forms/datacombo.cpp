#include "platform/forms/datacombo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include "platform/forms/form.h"
#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/internal/view.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {
std::string listCellText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::string();
  if (v.isBoolean()) return v.rawBool() ? "-1" : "0";
  return vb::CStr(v);
}
}  // namespace

// ---- DataList -----------------------------------------------------------------------

DataList::~DataList() {
  if (data_) data_->detach(this);
}

void DataList::setRowSource(Data& d) {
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
    jet::Recordset walk = data_->Recordset().Clone();
    jet::FieldList fields = walk.Fields();
    for (int i = 0; i < fields.Count(); ++i) names.push_back(fields[i].Name());
    if (walk.RecordCount() > 0)
      for (walk.MoveFirst(); !walk.Eof(); walk.MoveNext()) {
        Row r{walk.Bookmark(), {}, false};
        for (int i = 0; i < fields.Count(); ++i) r.cells.push_back(listCellText(walk.Fields(i).Value()));
        rows_.push_back(std::move(r));
      }
  }
  bool same = names.size() == columns_.size();
  for (std::size_t i = 0; same && i < names.size(); ++i) same = columns_[i]->DataField() == names[i];
  if (!same) {
    columns_.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
      columns_.push_back(std::make_unique<GridColumn>(this, static_cast<int>(i), names[i]));
    if (!names.empty()) InitColumnProps.raise();
  }
  current_ = -1;
  if (onChanged) onChanged();
}

void DataList::ensureLoaded(long row) {
  Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.loaded) return;
  r.loaded = true;
  const long saved = loading_;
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

std::string DataList::displayOf(long row) { return cell(row, columnIndexOf(columns_, displayField_, 0)); }

std::string DataList::valueOf(long row) { return cell(row, columnIndexOf(columns_, valueField_, 0)); }

long DataList::findDisplay(const std::string& text) {
  for (long r = 0; r < Rows(); ++r)
    if (displayOf(r) == text) return r;
  for (long r = 0; r < Rows(); ++r)
    if (vb::textEquals(displayOf(r), text, vb::vbTextCompare)) return r;
  return -1;
}

std::string DataList::cellText(int col) const {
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

DataCombo::DataCombo(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* c = new QComboBox();
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  auto* popup = new QTableView();
  popup->setSelectionBehavior(QAbstractItemView::SelectRows);
  popup->verticalHeader()->hide();
  popup->setModel(new QStandardItemModel(popup));
  c->setModel(popup->model());
  c->setView(popup);
  setView(std::make_unique<detail::View>(c));
  detail::routeInput(this, c, detail::InputFilter::Mouse::FocusThenPass);
  if (c->lineEdit()) detail::routeInput(this, c->lineEdit(), detail::InputFilter::Mouse::FocusThenPass);
  QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                   [this](int i) { detail::userAction([this, i] { chooseRow(i); }, true); });
  list_.onChanged = [this] {
    if (!text_.empty()) list_.setCurrentRow(list_.findDisplay(text_));
    syncView();
  };
  setBackColor(vbWindowBackground);
}

DataCombo::~DataCombo() = default;

void DataCombo::setText(const std::string& t) {
  text_ = t;
  list_.setCurrentRow(t.empty() ? -1 : list_.findDisplay(t));
  syncView();
}

void DataCombo::MoveFirst() { list_.setCurrentRow(Rows() > 0 ? 0 : -1); }

void DataCombo::MoveNext() {
  if (Rows() == 0) return;
  list_.setCurrentRow(std::min(Rows() - 1, currentRow() + 1));
}

void DataCombo::MovePrevious() {
  if (Rows() == 0) return;
  list_.setCurrentRow(std::max(0L, currentRow() - 1));
}

void DataCombo::MoveLast() { list_.setCurrentRow(Rows() - 1); }

void DataCombo::ReBind() { list_.reread(); }
void DataCombo::Refresh() {
  list_.reread();
  Control::Refresh();
}

void DataCombo::chooseRow(long row) {
  detail::userAction([this, row] {
    if (!isShown() || !isEnabledInTree() || !detail::acceptsInput(Parent())) return;
    if (!hasFocus() && !focus()) return;
    if (row < 0 || row >= Rows()) return;
    DropDown.raise();
    const std::string before = text_;
    text_ = list_.displayOf(row);
    list_.setCurrentRow(row);
    syncView();
    if (text_ != before) Change.raise();
    Click.raise();
    CloseUp.raise();
  });
}

bool DataCombo::applyKey(int KeyCode, int, int KeyAscii) {
  std::u32string t = vb::toUtf32(text_);
  if (KeyCode == 40 && Rows() > 0) {  // Down walks the list
    chooseRow(std::min(Rows() - 1, currentRow() + 1));
    return true;
  }
  if (KeyAscii == 8) {
    if (!t.empty()) t.pop_back();
  } else if (KeyAscii >= 32) {
    const std::string ch = KeyAscii <= 255 ? vb::Chr(KeyAscii) : vb::ChrW(KeyAscii);
    t += vb::toUtf32(ch);
  } else {
    return false;
  }
  text_ = vb::toUtf8(t);
  list_.setCurrentRow(list_.findDisplay(text_));
  syncView();
  Change.raise();
  return true;
}

void DataCombo::syncView() {
  auto* c = qobject_cast<QComboBox*>(view() ? view()->widget() : nullptr);
  if (!c) return;
  QSignalBlocker b(c);
  auto* model = static_cast<QStandardItemModel*>(c->model());
  model->clear();
  model->setColumnCount(list_.columnCount());
  QStringList headers;
  const int displayCol = [&] {
    for (int i = 0; i < list_.columnCount(); ++i)
      if (vb::textEquals(list_.Columns(i).DataField(), list_.DataFieldToDisplay(), vb::vbTextCompare)) return i;
    return 0;
  }();
  for (int i = 0; i < list_.columnCount(); ++i) headers << detail::qs(list_.Columns(i).Caption());
  model->setHorizontalHeaderLabels(headers);
  for (long r = 0; r < Rows(); ++r) {
    QList<QStandardItem*> items;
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
  popup->setMinimumWidth(std::max(detail::px(listWidth_ > 0 ? listWidth_ : total), detail::px(Width())));
  c->setCurrentIndex(static_cast<int>(currentRow()));
  c->setEditText(detail::qs(text_));
}

// ---- DataDropDown ------------------------------------------------------------------------

DataDropDown::DataDropDown(Form* form, std::string name) : Control(form, std::move(name)) { setVisible(false); }

DataDropDown::~DataDropDown() = default;

bool DataDropDown::holds(const std::string& text) {
  for (long r = 0; r < Rows(); ++r)
    if (vb::textEquals(list_.displayOf(r), text, vb::vbTextCompare)) return true;
  return false;
}

}  // namespace vb
