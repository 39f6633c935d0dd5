#pragma once
// The data-bound grid. Bound to a data control its columns are the record
// source's fields, in order; unbound (no data source) it holds rows added by
// AddItem. Each row shown keeps a display buffer (the cells after RowLoaded)
// and a changed flag per cell: BeforeUpdate sees the buffer, a write sends
// only the changed cells. A changed row is written when the user leaves the
// row or the grid, by Update, or by a move of the grid.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/data.h"
#include "platform/forms/grid_column.h"
#include "platform/forms/picture.h"

namespace vb {

namespace detail {
struct LineText;
}

// Identifies a row: the recordset's bookmark for bound grids, a row id for
// unbound ones. newRowBookmark is the blank new-row line.
using Bookmark = long;
inline constexpr Bookmark newRowBookmark = -2;
inline constexpr Bookmark noBookmark = -1;

class StyleSet {
 public:
  explicit StyleSet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  vb::Picture Picture;
  // 0 left, 1 right, 2 centre (of the picture in the cell).
  int AlignmentPicture = 2;
  long BackColor = -1;
  long ForeColor = -1;

 private:
  std::string name_;
};

// SelBookmarks: the selected rows in selection order.
class SelBookmarkList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  Bookmark operator()(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  void Add(Bookmark b);
  void Remove(int i);
  void RemoveAll();
  bool contains(Bookmark b) const;
  const std::vector<Bookmark>& items() const { return items_; }
  std::function<void()> changed;

 private:
  std::vector<Bookmark> items_;
};

class DataGrid : public Control, public DataBound, public ColumnOwner {
 public:
  DataGrid(Form* form, std::string name);
  ~DataGrid() override;
  std::string typeName() const override { return "DataGrid"; }
  bool canTakeFocus() const override { return true; }

  // Design.
  void setDataSource(Data& d);
  Data* DataSource() const { return data_; }
  // Unbound grids: columns defined at design.
  GridColumn& addColumn(const std::string& caption);
  void setAllowUpdate(bool v);
  bool AllowUpdate() const { return allowUpdate_; }
  void setAllowAddNew(bool v);
  bool AllowAddNew() const { return allowAddNew_; }
  void setAllowDelete(bool v) { allowDelete_ = v; }
  bool AllowDelete() const { return allowDelete_; }
  // Several rows may be selected (Ctrl/Shift click).
  void setMultiSelect(bool v) { multiSelect_ = v; }
  void setRecordSelectors(bool v);
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool trySetCaption(const std::string& c) override {
    setCaption(c);
    return true;
  }
  double RowHeight() const;
  void setRowHeight(double twips);
  bool Redraw() const { return redraw_; }
  void setRedraw(bool v);

  // Columns.
  GridColumn& Columns(int index);
  GridColumn& Columns(const std::string& name);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  // Width (twips) the header needs to show the column's caption whole.
  double captionWidth(int index);
  // Column `col` shows its texts whole (a column of amounts): it shows at
  // least as wide as its widest text needs in the grid's font, and what it
  // lacks is taken from column `donor`, whose text may be cut, down to the
  // donor's leastWidth; beyond that the grid scrolls sideways. Width()
  // keeps the width set, the least the column shows at; the shown width
  // follows the texts as rows are read, written and typed.
  void keepTextWhole(int col, int donor);
  // Width (twips) a column giving room keeps: ten average characters of the
  // grid's font, or its caption when wider (never more than its own width).
  double leastWidth(int col);
  // Width (twips) a cell needs to show `text` whole in the grid's font.
  double cellTextWidth(const std::string& text) const;
  // Width (twips) the column shows at.
  double shownWidth(int col);
  StyleSet& addStyleSet(const std::string& name);
  StyleSet* findStyleSet(const std::string& name);

  // Rows: count of data rows (the new-row line not included).
  long Rows() const;
  // Current row (0-based display index; -1 none; Rows() = the new-row line).
  long Row() const;
  int Col() const { return col_; }
  void setCol(int c);
  Bookmark bookmarkAt(long row) const;
  long rowOf(Bookmark b) const;
  // The current row's bookmark (noBookmark when none). Setting it makes
  // that row current (writing a changed row first).
  Bookmark getBookmark() const;
  void setBookmark(Bookmark b);
  SelBookmarkList& SelBookmarks() { return selBookmarks_; }
  // The displayed text of a cell (after RowLoaded), loading the row.
  std::string cellDisplay(long row, int col);
  // True when the current row holds unwritten changes.
  bool rowChanged() const;

  // Moves (a changed row is written first); posted RowColChange.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void MoveRecords(long n);
  // Writes the current row now when it holds changes.
  void Update();
  // Re-reads the rows (display); ReBind also re-reads the columns.
  void Refresh();
  void ReBind();
  // Unbound: "a" TAB "b" TAB "c" appends a row.
  void AddItem(const std::string& tabbedCells);
  void RemoveAll();
  // Unbound: removes the row at display index `row` (the current one by default).
  void RemoveItem(long row = -1);
  // Deletes the selected rows through the data control, without a
  // question; with none selected nothing goes (never the current row).
  void deleteSelected();

  // Events.
  Event<> InitColumnProps;
  Event<const Bookmark&> RowLoaded;
  Event<int&> BeforeUpdate;
  Event<> AfterUpdate;
  Event<int, int&> BeforeColUpdate;  // ColIndex, Cancel
  Event<int> AfterColUpdate;
  Event<> Change;
  Event<const Bookmark&, int> RowColChange;
  Event<int> HeadClick;
  Event<> Click;
  Event<> DblClick;

  // User entry points.
  // Click on a cell (row and column): focus to the grid, the current row
  // moves (writing the row left), Click. In a grid whose cells are edited or
  // whose rows are deleted, the row becomes current only and no row stays
  // selected; in a list the selection becomes this row.
  void clickRow(long row, int col = -1);
  // Ctrl+click on a cell: in a multi-select list adds the row to the
  // selection; elsewhere a click.
  void ctrlClickRow(long row, int col = -1);
  // Shift+click on a cell: in a multi-select list selects the rows from the
  // current one to this one; elsewhere a click.
  void shiftClickRow(long row, int col = -1);
  // Click on a row's header (record selector), Shift holding the Shift and
  // Ctrl masks (1, 2): the row becomes current and selected; Ctrl adds it
  // to (or takes it from) the selection, Shift selects from the row clicked
  // last to this one.
  void clickRowHeader(long row, int Shift = 0);
  // A double-click on a cell: a click, then the cell's text opens for
  // editing (caret at its end) when the cell can be edited, then DblClick.
  void dblClickRow(long row, int col = -1);
  void clickHead(int col);
  // Edits one cell as the user would: click into it, type, commit the cell
  // (BeforeColUpdate, AfterColUpdate, Change). The row is written later.
  void editCell(long row, int col, const std::string& text);
  // Chooses entry `listRow` of the column's drop-down into the cell.
  void chooseFromDropDown(long row, int col, long listRow);
  // Drops the current cell's list down (F4, Alt+Down, the cell's button);
  // the entry chosen goes into the cell.
  void dropDownList();
  // The user leaves the cell being edited (commits it).
  bool commitCell();

  // Layer internals.
  void dataRefreshed() override;
  void commitPending() override { Update(); }
  void dataControlGone() override;
  void connectionClosed() override;
  std::string cellText(int col) const override;
  void setCellText(int col, const std::string& text) override;
  void columnChanged(int col) override;
  void setCellStyle(int col, const std::string& styleSet) override;
  bool applyKey(int KeyCode, int Shift, int KeyAscii) override;
  bool tabKey(bool backwards) override;
  void performClick() override { Click.raise(); }
  void performDblClick() override { DblClick.raise(); }
  void syncView() override;
  // The focus leaves the grid / the form closes: commit the cell, write the row.
  bool beforeFocusLeaves() override;
  // Entering an editable grid (its tab, Tab, code) starts at its first cell.
  void focusEntered() override;
  void beforeFormClose() override { beforeFocusLeaves(); }
  // Posted row change check (data moves by code).
  void checkRecordsetMoved();
  struct RowBuffer;
  // The display buffer of a row (loading it, RowLoaded, when needed).
  RowBuffer& bufferFor(long row);
  std::string cellStyle(long row, int col);
  // The text being typed into the current cell, if editing, with its caret
  // and selection.
  bool editingCell() const;
  const std::string& editText() const;
  const detail::LineText& editedLine() const;
  // Escape belongs to a cell being edited (it gives the cell its text back)
  // and to a line with unwritten changes (they are given up).
  bool takesEscape() const override { return editingCell() || givesUpRow(); }
  // Rows shown in the widget (first, count): these are the loaded ones.
  void ensureVisibleLoaded();

 private:
  struct Impl;
  bool moveTo(long row, bool byUser);
  bool keyMoveTo(long row, int col);
  // A second Escape would give up the current line's unwritten changes.
  bool givesUpRow() const;
  // Lines a Page Up or Page Down moves; where a move of `lines` ends.
  long pageRows() const;
  long pageTarget(bool down, long lines) const;
  // Grids the user edits: their cells take keys, Tab and Return walk them.
  bool editable() const { return allowUpdate_ || allowAddNew_; }
  // Grids whose cells are edited or whose rows are deleted keep the current
  // cell apart from the selected rows: rows are selected from their headers
  // only, so a line is never deleted by being clicked or typed in.
  bool rowsByHeader() const { return (editable() || allowDelete_) && recordSelectors_; }
  // Focus to the grid by a click: the cell clicked becomes current, not the
  // first one.
  bool focusByClick();
  // The cell may be typed in; the current one.
  bool cellEditableAt(long row, int col) const;
  bool cellEditable() const { return cellEditableAt(row_, col_); }
  // Opens the current cell's text for editing, caret at its end.
  void openCell();
  // A key inside the cell being edited (caret moves and selections,
  // Backspace, Delete, a character, the clipboard keys), as a text box
  // takes it; false when it is not one.
  bool editKey(int KeyCode, int Shift, int KeyAscii);
  // A clipboard key on a cell that can be edited but is not: Ctrl+C and
  // Ctrl+Insert copy its text; a paste or a cut opens it, its whole text
  // selected, and acts there (one that changes nothing leaves it closed).
  // False when it is no such key.
  bool cellClipboardKey(int KeyCode, int Shift, int KeyAscii);
  // The right-click menu of a cell that can be edited, as a text box has.
  void routeCellMenu();
  void cellMenu(int x, int y);
  detail::LineText& editedLine();
  bool shownColumn(int col) const;
  // The first shown column that is not locked (else the first shown one).
  int firstKeyColumn() const;
  void enterFirstCell();
  // To the next (or previous) cell: the shown columns, then the next row; a
  // line typed on the new-row line is written and a new one follows. At the
  // end false, or with `stayAtEnd` the cell stays current.
  bool nextCell(bool backwards, bool stayAtEnd);
  void stepColumn(int direction);
  DataDropDown* currentDropDown();
  bool writeRow();
  void rebuildColumns();
  void rereadRows();
  void postRowColChange(Bookmark lastRow, int lastCol);
  RowBuffer* concerned() const;
  RowBuffer blankNewRow() const;
  void syncFromRecordset();
  // The widths the columns show at (twips), after the texts kept whole.
  std::vector<double> shownWidths();

  Data* data_ = nullptr;
  std::vector<std::unique_ptr<GridColumn>> columns_;
  std::vector<std::unique_ptr<StyleSet>> styleSets_;
  struct WholeText {
    int col, donor;
  };
  std::vector<WholeText> wholeTexts_;
  bool measuring_ = false;
  SelBookmarkList selBookmarks_;
  std::string caption_;
  bool allowUpdate_ = true, allowAddNew_ = false, allowDelete_ = false, multiSelect_ = false;
  bool redraw_ = true, recordSelectors_ = true;
  double rowHeight_ = -1;
  long row_ = -1;
  int col_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vb
