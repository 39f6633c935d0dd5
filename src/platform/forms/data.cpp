/*
 * Opens the database and recordset of a data control and tells the registered bound controls when
 * the rows change. Refresh replaces the recordset and then calls dataRefreshed on each; a text
 * binding answers by loading its field from the current row. Between refreshes the binding polls
 * from an idle check to notice that code moved the recordset. Edits go back through UpdateRecord
 * and commitPending. Both sides hold raw pointers, so each unhooks from the other when destroyed.
 */
#include "platform/forms/data.h"

#include <algorithm>

#include "platform/forms/internal/runtime_state.h"
#include "platform/forms/textbox.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"
#include "platform/jet/engine.h"
#include "platform/vb/error.h"

namespace vb {

Data::Data(Form* form, std::string name) : Control(form, std::move(name)) {
  setVisible(false);
  setTabStop(false);
}

Data::~Data() {
  // The loop runs over a copy, so it stays valid if a callee attaches or detaches and thereby
  // changes bound_.
  for (DataBound* b : std::vector<DataBound*>(bound_)) b->dataControlGone();
}

void Data::Refresh() {
  ++generation_;
  // Dropped before the open: if that throws, hasRecordset() is false and the bound controls load
  // as empty.
  if (!recordset_.isNothing()) recordset_ = jet::Recordset();
  if (recordSource_.empty()) {
    for (DataBound* b : std::vector<DataBound*>(bound_)) b->dataRefreshed();
    return;
  }
  try {
    // Every Database of one file shares the connection (beside gdbRecipes).
    if (database_.isNothing() || !database_.isOpen() || database_.Name() != databaseName_)
      database_ = jet::DBEngine::OpenDatabase(databaseName_);
    jet::Recordset rs =
        database_.OpenRecordset(recordSource_, recordsetType_, readOnly_ ? jet::dbReadOnly : 0);
    if (rs.RecordCount() > 0) rs.MoveFirst();
    recordset_ = rs;
  } catch (...) {
    for (DataBound* b : std::vector<DataBound*>(bound_)) b->dataRefreshed();
    throw;
  }
  for (DataBound* b : std::vector<DataBound*>(bound_)) b->dataRefreshed();
}

jet::Recordset& Data::Recordset() {
  if (recordset_.isNothing()) vb::raise(91, "Object variable or With block variable not set");
  return recordset_;
}

jet::Database& Data::Database() {
  if (database_.isNothing()) vb::raise(91, "Object variable or With block variable not set");
  return database_;
}

void Data::closeConnection() {
  // Cursors go first, then the recordset, then the database. databaseName_ stays, so a later
  // Refresh opens the file again.
  for (DataBound* b : bound_) b->connectionClosed();
  recordset_ = jet::Recordset();
  database_ = jet::Database();
}

void Data::UpdateRecord() {
  for (DataBound* b : std::vector<DataBound*>(bound_)) b->commitPending();
}

void Data::attach(DataBound* b) {
  if (std::find(bound_.begin(), bound_.end(), b) == bound_.end()) bound_.push_back(b);
}

void Data::detach(DataBound* b) { bound_.erase(std::remove(bound_.begin(), bound_.end(), b), bound_.end()); }

namespace {

// A text box bound to a field of the data control's current record.
class TextBinding : public DataBound {
 public:
  TextBinding(TextBox& box, Data& data, std::string field) : box_(box), data_(&data), field_(std::move(field)) {
    data.attach(this);
    detail::addIdleCheck(this, [this] { followMoves(); });
    load();
  }
  ~TextBinding() override {
    detail::removeIdleCheck(this);
    if (data_) data_->detach(this);
  }
  void dataRefreshed() override { load(); }
  void dataControlGone() override { data_ = nullptr; }
  void commitPending() override {
    if (!data_ || !data_->hasRecordset() || shown_ < 0 || box_.Text() == loaded_) return;
    jet::Recordset& rs = data_->Recordset();
    // Code may have moved the recordset since the text was loaded; the edit belongs to the row it
    // was loaded from.
    rs.setBookmark(shown_);
    rs.Edit();
    try {
      rs.Fields(field_).setValue(vb::Variant(box_.Text()));
      rs.Update();
    } catch (...) {
      // Leaves edit mode; loaded_ keeps the old text, so the edit still counts as pending.
      rs.CancelUpdate();
      throw;
    }
    loaded_ = box_.Text();
  }

 private:
  long current() const {
    if (!data_ || !data_->hasRecordset()) return -1;
    jet::Recordset& rs = data_->Recordset();
    if (rs.Eof() || rs.Bof()) return -1;
    try {
      return rs.Bookmark();
    } catch (const vb::Error&) {
      return -1;
    }
  }
  void load() {
    shown_ = current();
    std::string text;
    if (shown_ >= 0) {
      const vb::Variant v = data_->Recordset().Fields(field_).Value();
      text = v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
    }
    loaded_ = text;
    box_.setText(text);
  }
  void followMoves() {
    // Reloads only when the bookmark differs, so text being typed survives while the row stays the
    // same.
    if (current() != shown_) load();
  }

  TextBox& box_;
  Data* data_;
  std::string field_;
  long shown_ = -1;
  std::string loaded_;
};

}  // namespace

void TextBox::setDataSource(Data& d, const std::string& dataField) {
  // The old binding must detach and drop its idle check before the new one registers and loads.
  binding_.reset();
  binding_ = std::make_unique<TextBinding>(*this, d, dataField);
}

}  // namespace vb
