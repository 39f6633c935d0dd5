#pragma once
// The data-bound combo and the data-bound drop-down (a list attached to a
// grid column). Both list the rows of a data control in several columns;
// the value column (DataFieldList) is what code reads, the display column
// (DataFieldToDisplay) what the box shows.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/data.h"
#include "platform/forms/grid_column.h"
#include "platform/forms/internal/edit_keys.h"
#include "platform/forms/internal/typed_paste.h"

namespace vb {

using Bookmark = long;

// The rows of a data control as a list (shared by the combo and drop-down).
class DataList : public DataBound, public ColumnOwner {
 public:
  explicit DataList(Control* self) : self_(self) {}
  ~DataList() override;
  void setRowSource(Data& d);
  Data* RowSource() const { return data_; }
  void setDataFieldList(const std::string& f) { valueField_ = f; }
  const std::string& DataFieldList() const { return valueField_; }
  void setDataFieldToDisplay(const std::string& f) { displayField_ = f; }
  const std::string& DataFieldToDisplay() const { return displayField_; }

  GridColumn& Columns(int index);
  GridColumn& Columns(const std::string& name);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  long Rows() const { return static_cast<long>(rows_.size()); }
  // Current row (-1 none).
  long currentRow() const { return current_; }
  void setCurrentRow(long r) { current_ = r; }
  // Displayed / value text of a row (after RowLoaded).
  std::string displayOf(long row);
  std::string valueOf(long row);
  std::string cell(long row, int col);
  // First row whose display column equals text (exact, then ignoring case).
  long findDisplay(const std::string& text);
  // First row whose display column starts with text (ignoring case).
  long findPrefix(const std::string& text);
  void reread();

  Event<> InitColumnProps;
  Event<const Bookmark&> RowLoaded;

  void dataRefreshed() override;
  void dataControlGone() override;
  std::string cellText(int col) const override;
  void setCellText(int col, const std::string& text) override;
  void columnChanged(int col) override;
  void setCellStyle(int, const std::string&) override {}
  std::function<void()> onChanged;

 private:
  void ensureLoaded(long row);
  Control* self_;
  Data* data_ = nullptr;
  std::string valueField_, displayField_;
  std::vector<std::unique_ptr<GridColumn>> columns_;
  struct Row {
    Bookmark bookmark;
    std::vector<std::string> cells;
    bool loaded = false;
  };
  std::vector<Row> rows_;
  long current_ = -1;
  long loading_ = -1;
};

class DataCombo : public Control {
 private:
  DataList list_{this};

 public:
  DataCombo(Form* form, std::string name);
  ~DataCombo() override;
  std::string typeName() const override { return "DataCombo"; }
  bool canTakeFocus() const override { return true; }

  // Design.
  void setRowSource(Data& d) { list_.setRowSource(d); }
  void setDataFieldList(const std::string& f) { list_.setDataFieldList(f); }
  void setDataFieldToDisplay(const std::string& f) { list_.setDataFieldToDisplay(f); }
  void setDataField(const std::string& f) { dataField_ = f; }
  const std::string& DataField() const { return dataField_; }
  // Width of the open list in twips (0 = the combo's width).
  void setListWidth(double w) { listWidth_ = w; }
  double ListWidth() const { return listWidth_; }
  // False: typed text that names no row stays as typed when the combo is
  // left (a new name), in place of giving way to the stored choice.
  void setLimitToList(bool v) { limitToList_ = v; }
  bool LimitToList() const { return limitToList_; }
  // The most characters typing or pasting leaves in the text (0: no limit).
  long MaxLength() const { return edit_.maxLength; }
  void setMaxLength(long v) { edit_.maxLength = v < 0 ? 0 : v; }

  // Text shown. Setting it makes current the first row whose display column
  // equals it (exact, then ignoring case); no match: no current row. No event.
  // It is the stored choice that text typed and not matched returns to.
  const std::string& Text() const { return edit_.text; }
  void setText(const std::string& t);
  // Columns(i): of the current row ("" when none).
  GridColumn& Columns(int index) { return list_.Columns(index); }
  GridColumn& Columns(const std::string& name) { return list_.Columns(name); }
  long Rows() const { return list_.Rows(); }
  long currentRow() const { return list_.currentRow(); }
  // Walk the list; past either end stays without failing.
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  void ReBind();
  void Refresh();
  DataList& list() { return list_; }

  Event<>& InitColumnProps = list_.InitColumnProps;
  Event<const Bookmark&>& RowLoaded = list_.RowLoaded;
  Event<> CloseUp;
  Event<> DropDown;
  Event<> Click;
  Event<> Change;

  // The user opens the list and chooses row `row`: Text and current row
  // follow, then Click and CloseUp.
  void chooseRow(long row);
  // Typing edits the text and makes current the first row that starts with
  // it, completing the text from that row. When the list closes or the focus
  // leaves, that row is chosen as from the list; text that starts no row
  // gives way to the stored choice. Alt+Down and F4 open the list; Escape
  // in the open list chooses nothing and shows the stored choice again.
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  void keyboardEntered() override;
  bool beforeFocusLeaves() override;
  std::optional<std::string> fieldValue() const override { return edit_.text; }
  void beforeFormClose() override;
  void syncView() override;
  // The edit widget changed its text by itself (its menu, a drop): Text
  // follows; what it put in goes in as a paste.
  void textFromView(const std::string& viewText);

 private:
  void choose(long row, bool fromList);
  void replaceSelection(const std::string& s, bool typed);
  // The text changed from `before` by typing or a paste.
  void edited(const std::string& before);
  void settleTyped();
  void showChosen();
  void listClosed();
  void syncEdit();
  detail::LineText edit_;
  detail::PastePaths paste_{*this, edit_, [this](const std::string& before) { edited(before); }};
  std::string chosen_, dataField_;
  bool typed_ = false;  // the text was typed since the last choice
  bool listEscaped_ = false;  // the open list was closed by Escape
  double listWidth_ = 0;
  bool limitToList_ = true;
};

class DataDropDown : public Control {
 private:
  DataList list_{this};

 public:
  DataDropDown(Form* form, std::string name);
  ~DataDropDown() override;
  std::string typeName() const override { return "DataDropDown"; }

  void setRowSource(Data& d) { list_.setRowSource(d); }
  void setDataFieldList(const std::string& f) { list_.setDataFieldList(f); }
  void setDataFieldToDisplay(const std::string& f) { list_.setDataFieldToDisplay(f); }
  GridColumn& Columns(int index) { return list_.Columns(index); }
  GridColumn& Columns(const std::string& name) { return list_.Columns(name); }
  long Rows() const { return list_.Rows(); }
  DataList& list() { return list_; }

  Event<>& InitColumnProps = list_.InitColumnProps;
  // The user leaves a cell with a text the list does not hold; RtnPassed
  // True accepts it.
  Event<std::string&, int&> ValidateList;
  Event<> CloseUp;

  // The text put into the cell for a chosen row: the display column (the
  // unit's name, not its code).
  std::string chosenText(long row) { return list_.displayOf(row); }
  // True when text names a row (ignoring case).
  bool holds(const std::string& text);

 private:
};

}  // namespace vb
