// The data control, bound grids, unbound grids, data combos and drop-downs
// over a temporary database.

#include <QTableView>
#include <QTest>

#include "db_fixture.h"

namespace {

using formstest::DbTest;
using formstest::EventLog;

// ssItem is bound to dataItem, both unit lists draw on dataUnit, and ssIngr has no source and is
// filled by code. RowLoaded and BeforeUpdate of ssItem log first and then run a hook if the test
// has set one, so the same form serves for different row logic.
class fmGrid : public vb::Form {
 public:
  vb::Data dataItem{this, "dataItem"};
  vb::DataGrid ssItem{this, "ssItem"};
  vb::TextBox txOther{this, "txOther"};
  vb::Data dataUnit{this, "dataUnit"};
  vb::DataDropDown ssDropUnit{this, "ssDropUnit"};
  vb::DataCombo sscmbUnit{this, "sscmbUnit"};
  vb::DataGrid ssIngr{this, "ssIngr"};
  EventLog log;
  std::function<void(int&)> onBeforeUpdate;
  std::function<void()> onRowLoaded;
  bool flipOnClick = false;

 protected:
  // The data controls are wired here without a database; GridTest::SetUp names it and refreshes
  // them after Load, when the handlers are already attached. The grid height of 1800 twips bounds
  // how many rows are loaded, which one test counts.
  void design() override {
    Move(0, 0, 9000, 7000);
    ssItem.Move(100, 100, 6000, 1800);  // about five rows high
    ssItem.setDataSource(dataItem);
    ssItem.setAllowAddNew(true);
    ssItem.setAllowDelete(true);
    ssItem.setMultiSelect(true);
    txOther.Move(100, 2100, 2000, 285);
    ssDropUnit.setRowSource(dataUnit);
    ssDropUnit.setDataFieldList("Code");
    ssDropUnit.setDataFieldToDisplay("Name");
    sscmbUnit.setRowSource(dataUnit);
    sscmbUnit.setDataFieldList("Code");
    sscmbUnit.setDataFieldToDisplay("Name");
    sscmbUnit.Move(100, 2500, 2000, 315);
    ssIngr.Move(100, 3000, 6000, 1500);
    ssIngr.addColumn("Ingredient");
    ssIngr.addColumn("Qty");
    ssIngr.addColumn("Unit");
    VB_ON(ssItem, InitColumnProps);
    VB_ON(ssItem, RowLoaded);
    VB_ON(ssItem, BeforeUpdate);
    VB_ON(ssItem, AfterUpdate);
    VB_ON(ssItem, RowColChange);
    VB_ON(ssItem, HeadClick);
    VB_ON(ssItem, Click);
    VB_ON(ssDropUnit, ValidateList);
    VB_ON(sscmbUnit, CloseUp);
    VB_ON(sscmbUnit, RowLoaded);
    VB_ON(ssIngr, AfterColUpdate);
    VB_ON(ssIngr, Change);
  }

 private:
  // The columns come from the recordset, so their properties are set in this event and not in
  // design(). Numbers follow the SELECT from 0: Code, Name, Qty, then Unit as 3 and Selected as 4.
  void ssItem_InitColumnProps() {
    log.add("Init");
    ssItem.Columns(3).setDropDown(&ssDropUnit);
    ssItem.Columns(4).setStyle(vb::ssStyleCheckBox);
  }
  // During this event Columns() reads and sets the row being loaded, not the current row; text set
  // by the hook changes the display alone.
  void ssItem_RowLoaded(const vb::Bookmark&) {
    log.add("Loaded " + ssItem.Columns(1).Text());
    if (onRowLoaded) onRowLoaded();
  }
  void ssItem_BeforeUpdate(int& Cancel) {
    log.add("Before " + ssItem.Columns(1).Text());
    if (onBeforeUpdate) onBeforeUpdate(Cancel);
  }
  void ssItem_AfterUpdate() { log.add("After"); }
  void ssItem_RowColChange(const vb::Bookmark&, int LastCol) { log.add("RowCol " + std::to_string(LastCol)); }
  void ssItem_HeadClick(int ColIndex) { log.add("Head " + std::to_string(ColIndex)); }
  // Reads the current column, so the grid must move there before it raises Click. A cell that does
  // not read "0" becomes "0"; Update then writes the row at once.
  void ssItem_Click() {
    log.add("Click");
    if (flipOnClick && ssItem.Col() == 4) {
      ssItem.Columns(4).setText(ssItem.Columns(4).Text() == "0" ? "1" : "0");
      ssItem.Update();
    }
  }
  void ssDropUnit_ValidateList(std::string& Text, int& RtnPassed) {
    log.add("ValidateList " + Text);
    RtnPassed = Text == "bunch";
  }
  void sscmbUnit_CloseUp() { log.add("CloseUp " + sscmbUnit.Columns(0).Text()); }
  void sscmbUnit_RowLoaded(const vb::Bookmark&) {
    if (sscmbUnit.Columns(1).Text() == "cup") sscmbUnit.Columns(1).setText("1 cup");
  }
  void ssIngr_AfterColUpdate(int ColIndex) { log.add("AfterCol " + std::to_string(ColIndex)); }
  void ssIngr_Change() { log.add("Change"); }
};

class GridTest : public DbTest {
 protected:
  // The base SetUp must come first, as it creates the file behind path. Load runs design() before
  // the Refresh calls, so InitColumnProps has its handler. DoEvents lets posted row changes run
  // before the log is emptied; without it they could show up in the middle of a test.
  void SetUp() override {
    DbTest::SetUp();
    f.Load();
    f.dataItem.setDatabaseName(path);
    f.dataItem.setRecordSource("SELECT Code, Name, Qty, Unit, Selected FROM Item ORDER BY Code");
    f.dataItem.Refresh();
    f.dataUnit.setDatabaseName(path);
    f.dataUnit.setRecordSource("SELECT Code, Name FROM Unit ORDER BY Code");
    f.dataUnit.Refresh();
    f.Show();
    vb::DoEvents();
    f.log.clear();
  }
  fmGrid f;
};

TEST_F(GridTest, DataControlRefreshCountAndMovesFollowedByTheGrid) {
  jet::Recordset& rs = f.dataItem.Recordset();
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(rs.AbsolutePosition(), 0);  // stands on the first row
  EXPECT_EQ(f.ssItem.Rows(), 5);
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(f.ssItem.Row(), 2);
  EXPECT_EQ(f.ssItem.Columns(1).Text(), "Eggs");
  vb::DoEvents();
  EXPECT_EQ(f.log.entries.back(), "RowCol 0");  // posted, run by DoEvents

  jet::Recordset clone = rs.Clone();
  clone.MoveLast();
  EXPECT_EQ(f.ssItem.Row(), 2);  // a clone is independent

  f.ssItem.MoveRecords(2);
  EXPECT_EQ(rs.AbsolutePosition(), 4);  // grid moves move the recordset

  f.dataItem.setRecordSource("");
  f.dataItem.Refresh();
  EXPECT_EQ(f.ssItem.Rows(), 0);
  EXPECT_FALSE(f.dataItem.hasRecordset());
  // Setting a bad query raises nothing; the error comes from Refresh, which opens it.
  f.dataItem.setRecordSource("SELECT Nope FROM Missing");
  EXPECT_THROW(f.dataItem.Refresh(), vb::Error);
}

// A row change a refresh posted waits for DoEvents; the form unloaded
// first, it never runs (its handler would work on a closed form and open
// the file again).
TEST_F(GridTest, ARowChangePostedBeforeTheUnloadDoesNotRunAfterIt) {
  f.dataItem.Refresh();
  f.Unload();
  vb::DoEvents();
  for (const std::string& e : f.log.entries) EXPECT_EQ(e.rfind("RowCol", 0), std::string::npos) << e;
  EXPECT_FALSE(f.dataItem.hasRecordset());
}

TEST_F(GridTest, InitColumnPropsOnNewColumnsAndRowLoadedIsDisplayOnlyAndDisplayDriven) {
  EXPECT_EQ(f.ssItem.columnCount(), 5);
  EXPECT_EQ(f.ssItem.Columns(1).DataField(), "Name");
  f.dataItem.Refresh();  // same columns: no new InitColumnProps
  EXPECT_EQ(f.log.entries.front(), "Loaded Flour");
  EXPECT_EQ(std::count(f.log.entries.begin(), f.log.entries.end(), "Init"), 0);
  // Only the rows in view were loaded (about five in 1800 twips, not all).
  f.log.clear();
  // Codes 10 to 29 bring the table to 25 rows. The bounds below are loose because the rows in view
  // depend on the row height, yet 10 stays far under 25.
  for (int i = 0; i < 20; ++i)
    db.Execute("INSERT INTO Item (Code, Name, Qty, Unit, Selected) VALUES (" + std::to_string(10 + i) + ", 'X', 1, 'g', 0)");
  f.dataItem.Refresh();
  const long loaded = std::count_if(f.log.entries.begin(), f.log.entries.end(),
                                    [](const std::string& e) { return e.rfind("Loaded", 0) == 0; });
  EXPECT_GT(loaded, 2);
  EXPECT_LT(loaded, 10);

  // The hook adds to the text on display. The cell shows "200 each" while the record keeps 200 and
  // the row does not count as edited, so showing a row does not lead to a write.
  f.onRowLoaded = [&] { f.ssItem.Columns(2).setText(f.ssItem.Columns(2).Text() + " each"); };
  f.ssItem.Refresh();
  EXPECT_EQ(f.ssItem.cellDisplay(0, 2), "200 each");
  EXPECT_EQ(text("SELECT Qty FROM Item WHERE Code = 1"), "200");
  EXPECT_FALSE(f.ssItem.rowChanged());
}

TEST_F(GridTest, BeforeUpdateSeesDisplayAndOnlyChangedCellsAreWritten) {
  // Qty shows "shown" but is no edit; BeforeUpdate changes Unit from "g" to "G", which is one. The
  // write must carry Name and Unit and leave Qty out: a grid that wrote the whole row would try to
  // put "shown" in a number field.
  f.onRowLoaded = [&] { f.ssItem.Columns(2).setText("shown"); };
  f.ssItem.Refresh();
  f.onBeforeUpdate = [&](int&) {
    f.log.add("sees " + f.ssItem.Columns(2).Text());
    f.ssItem.Columns(3).setText(vb::UCase(f.ssItem.Columns(3).Text()));
  };
  f.ssItem.editCell(0, 1, "Wheat flour");
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Flour");  // not yet
  f.ssItem.clickRow(1);                                              // leaving the row writes it
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Wheat flour");
  EXPECT_EQ(text("SELECT Qty FROM Item WHERE Code = 1"), "200");  // the RowLoaded text stayed out
  EXPECT_EQ(text("SELECT Unit FROM Item WHERE Code = 1"), "G");
  EXPECT_NE(f.log.joined().find("Before Wheat flour sees shown After"), std::string::npos);
}

// Row 1 is Code 2. The name gets a new number in each round, so a value left by the round before
// cannot pass for this one's write. Closing the form comes last because the other cases need it
// open.
TEST_F(GridTest, RowsAreWrittenOnGridLeaveUpdateAndMoveFirst) {
  struct Case {
    std::string how;
    std::function<void()> leave;
  };
  const std::vector<Case> cases{
      {"focus leaves", [&] { f.txOther.click(); }},
      {"Update", [&] { f.ssItem.Update(); }},
      {"MoveFirst", [&] { f.ssItem.MoveFirst(); }},
      {"close box", [&] { f.closeBox(); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "Milk " + std::to_string(++n);
    f.ssItem.editCell(1, 1, name);
    f.log.clear();
    c.leave();
    EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 2"), name) << c.how;
    EXPECT_EQ(f.log.entries.size() >= 2 ? f.log.entries[1] : "", "After") << c.how;
  }
}

TEST_F(GridTest, CancelInBeforeUpdateKeepsTheRowAndTheFocus) {
  // The refused click leaves focus and edit in place. With the hook removed, Update writes the
  // same pending text, which shows that Cancel dropped nothing.
  f.onBeforeUpdate = [](int& Cancel) { Cancel = 1; };
  f.ssItem.editCell(0, 1, "Refused");
  f.txOther.click();
  EXPECT_EQ(f.ActiveControl(), &f.ssItem);
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Flour");
  f.onBeforeUpdate = nullptr;
  f.ssItem.Update();
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 1"), "Refused");
}

TEST_F(GridTest, NewRowLineAddsARecordAndBoundCellsReadEmpty) {
  f.onBeforeUpdate = [&](int&) {
    if (f.ssItem.Columns(0).Text().empty()) f.ssItem.Columns(0).setText("99");
  };
  f.ssItem.clickRow(5);  // the blank last line
  EXPECT_EQ(f.ssItem.Columns(1).Text(), "");
  f.ssItem.editCell(5, 1, "Butter");
  f.ssItem.Update();
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 99"), "Butter");
  EXPECT_EQ(f.ssItem.Rows(), 6);
  EXPECT_EQ(f.ssItem.Columns(1).Text(), "Butter");
}

TEST_F(GridTest, DeleteSelectedRowsSelBookmarksAndHeadClick) {
  // A plain click starts a new selection, Shift extends it (rows 0 to 2 make 3) and Ctrl adds a
  // row. Rows 1 and 3, chosen at the end, are Codes 2 and 4, the ones that must be gone.
  f.ssItem.clickRowHeader(0);
  f.ssItem.clickRowHeader(2, 1);  // Shift
  EXPECT_EQ(f.ssItem.SelBookmarks().Count(), 3);
  f.ssItem.clickRowHeader(1);
  f.ssItem.clickRowHeader(3, 2);  // Ctrl
  EXPECT_EQ(f.ssItem.SelBookmarks().Count(), 2);
  f.ssItem.deleteSelected();
  EXPECT_EQ(text("SELECT COUNT(*) FROM Item"), "3");
  EXPECT_EQ(text("SELECT COUNT(*) FROM Item WHERE Code = 2 OR Code = 4"), "0");
  EXPECT_EQ(f.ssItem.Rows(), 3);
  EXPECT_EQ(f.ssItem.SelBookmarks().Count(), 0);
  f.ssItem.SelBookmarks().Add(f.ssItem.getBookmark());
  EXPECT_EQ(f.ssItem.SelBookmarks().Count(), 1);
  f.log.clear();
  f.ssItem.clickHead(2);
  EXPECT_EQ(f.log.joined(), "Head 2");
}

TEST_F(GridTest, CheckBoxColumnClickedOnceFlipsOnce) {
  // Row 0 goes from False to True and row 1 from True to False. A click that raised its event
  // twice would flip twice and leave the value as it was.
  f.flipOnClick = true;
  EXPECT_EQ(f.ssItem.cellDisplay(0, 4), "0");  // False reads "0"
  f.ssItem.clickRow(0, 4);
  EXPECT_EQ(text("SELECT Selected FROM Item WHERE Code = 1"), "True");
  f.ssItem.clickRow(1, 4);
  EXPECT_EQ(text("SELECT Selected FROM Item WHERE Code = 2"), "False");
}

// In a list (no cell edited) Space on a row is a click on it, and keeps the
// rows already chosen; no key types into a cell.
TEST_F(GridTest, SpaceOnAListRowIsAClickAndNoKeyTypes) {
  // With adding, deleting and updating off, the grid is a plain list for the user, though the
  // Click handler can still write through Update.
  f.ssItem.setAllowAddNew(false);
  f.ssItem.setAllowDelete(false);
  f.ssItem.setAllowUpdate(false);
  f.flipOnClick = true;
  f.ssItem.clickRow(0, 4);
  f.ssItem.ctrlClickRow(2, 4);
  ASSERT_EQ(text("SELECT Selected FROM Item WHERE Code = 3"), "True");
  auto* table = static_cast<QWidget*>(f.nativeWindow())->findChild<QTableView*>();
  ASSERT_TRUE(table);
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(text("SELECT Selected FROM Item WHERE Code = 3"), "False");  // one Click
  EXPECT_EQ(f.ssItem.SelBookmarks().Count(), 2);
  // Column 1 is text, where a typed key would show, and the Click handler does not flip it. Up,
  // the last key, goes from row 2 to row 1, so moving still works while typing does not.
  f.ssItem.setCol(1);
  QTest::keyClicks(table, "a7");
  for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_F2, Qt::Key_X, Qt::Key_Up}) QTest::keyClick(table, k);
  EXPECT_EQ(f.ssItem.Row(), 1);
  EXPECT_EQ(text("SELECT Name FROM Item WHERE Code = 3"), "Eggs");
}

TEST_F(GridTest, StyleSetWithABitmapOnOneCellPerRow) {
  vb::StyleSet& ok = f.ssItem.addStyleSet("ChaineStyleOK");
  ok.Picture = vb::LoadResPicture(103, vb::vbResBitmap);
  f.onRowLoaded = [&] {
    if (f.ssItem.Columns(3).Text() == "g") f.ssItem.Columns(3).setCellStyleSet("ChaineStyleOK");
  };
  // The rows were loaded before the hook was set, so they must be loaded again. Row 0 has unit "g"
  // and gets the style, row 1 has "l" and does not, and column 2 shows that the style stays on one
  // cell.
  f.ssItem.Refresh();
  EXPECT_EQ(f.ssItem.cellStyle(0, 3), "ChaineStyleOK");
  EXPECT_EQ(f.ssItem.cellStyle(1, 3), "");
  EXPECT_EQ(f.ssItem.cellStyle(0, 2), "");
}

TEST_F(GridTest, DropDownPutsTheNameAndValidateListJudgesUnknownText) {
  // Row 2, column 3, list row 1: the units by Code are g, cup, Pinch. "PINCH" matches the list, so
  // it needs no approval; "handful" is put to ValidateList and refused, which also blocks the
  // click on another control.
  f.ssItem.chooseFromDropDown(2, 3, 1);
  EXPECT_EQ(f.ssItem.Columns(3).Text(), "cup");  // the name, not the code
  f.ssItem.editCell(2, 3, "PINCH");               // known, ignoring case
  f.ssItem.editCell(2, 3, "handful");             // refused: the cell keeps the user
  EXPECT_TRUE(f.ssItem.editingCell());
  f.txOther.click();
  EXPECT_EQ(f.ActiveControl(), &f.ssItem);
  f.ssItem.editCell(2, 3, "bunch");  // accepted by the handler
  f.ssItem.Update();
  EXPECT_EQ(text("SELECT Unit FROM Item WHERE Code = 3"), "bunch");
  EXPECT_NE(f.log.joined().find("ValidateList handful"), std::string::npos);
}

TEST_F(GridTest, DataComboTextSelectsTheRowAndWalksSafely) {
  // Text set by code moves to the matching row without CloseUp; a choice by the user raises it.
  // After "none" no row is current and the columns read empty.
  f.sscmbUnit.setText("pinch");  // ignoring case when no exact match
  EXPECT_EQ(f.sscmbUnit.Columns(0).Text(), "3");
  f.sscmbUnit.setText("none");
  EXPECT_EQ(f.sscmbUnit.Columns(0).Text(), "");
  EXPECT_EQ(f.log.joined(), "");  // no event
  f.sscmbUnit.chooseRow(0);
  EXPECT_EQ(f.sscmbUnit.Text(), "g");
  EXPECT_EQ(f.log.joined(), "CloseUp 1");
  f.sscmbUnit.MoveFirst();
  for (int i = 0; i < 10; ++i) f.sscmbUnit.MoveNext();  // past the end: no failure
  EXPECT_EQ(f.sscmbUnit.Columns(0).Text(), "3");
  EXPECT_EQ(f.sscmbUnit.Rows(), 3);
  EXPECT_EQ(f.sscmbUnit.list().displayOf(1), "1 cup");  // RowLoaded formats the display
}

TEST_F(GridTest, UnboundGridAddItemWalkRemoveAndOneChangePerCell) {
  vb::DataGrid& g = f.ssIngr;
  g.AddItem(std::string("flour") + vb::vbTab + "200" + vb::vbTab + "g");
  g.AddItem(std::string("") + vb::vbTab + "" + vb::vbTab + "");
  g.AddItem(std::string("milk") + vb::vbTab + "1" + vb::vbTab + "l");
  EXPECT_EQ(g.Rows(), 3);
  g.MoveFirst();
  std::vector<std::string> names;
  for (long i = 0; i < g.Rows(); ++i, g.MoveNext()) names.push_back(g.Columns(0).Text());
  EXPECT_EQ(names, (std::vector<std::string>{"flour", "", "milk"}));
  g.MoveFirst();
  g.MoveNext();
  // With the middle row gone, milk moves up to row 1, and that is the row edited next.
  g.RemoveItem();  // the current (empty) row
  EXPECT_EQ(g.Rows(), 2);
  f.log.clear();
  g.editCell(1, 1, "2");
  EXPECT_EQ(f.log.joined(), "AfterCol 1 Change");
  EXPECT_EQ(g.Columns(1).Text(), "2");
  g.RemoveAll();
  EXPECT_EQ(g.Rows(), 0);
}

// A column kept whole shows at least as wide as its widest text needs, the
// width set being the least; the room comes from the donor column down to
// its least width (room for a short name, its caption), and no further: the
// grid then scrolls sideways. The width follows a cell typed.
TEST_F(GridTest, AColumnKeptWholeTakesTheRoomItsTextsNeedFromTheDonor) {
  vb::DataGrid& g = f.ssIngr;
  g.Columns(0).setWidth(3000);
  g.Columns(1).setWidth(300);
  g.Columns(2).setWidth(900);
  g.AddItem(std::string("flour") + vb::vbTab + "112.50" + vb::vbTab + "g");
  g.AddItem(std::string("milk") + vb::vbTab + "1" + vb::vbTab + "l");
  // Column 1 is kept whole and column 0 gives the room. If the text needed 700, column 1 would
  // show 700 and column 0 3000 - 400 = 2600; the sum stays 4200 and column 2 is not touched.
  g.keepTextWhole(1, 0);
  const double needs = g.cellTextWidth("112.50");
  ASSERT_GT(needs, g.cellTextWidth("1"));
  EXPECT_EQ(g.shownWidth(1), needs);
  EXPECT_EQ(g.shownWidth(0), 3000 - (needs - 300));
  EXPECT_EQ(g.shownWidth(2), 900);
  EXPECT_EQ(g.Columns(1).Width(), 300);  // the width set stays

  g.editCell(1, 1, "12345.75");
  EXPECT_EQ(g.shownWidth(1), g.cellTextWidth("12345.75"));
  // Room is taken just for what the text needs beyond the width set; 4000 covers it, so the donor
  // gets its 3000 back.
  g.Columns(1).setWidth(4000);  // wide enough: the width set shows
  EXPECT_EQ(g.shownWidth(1), 4000);
  EXPECT_EQ(g.shownWidth(0), 3000);
  g.Columns(1).setWidth(0);
  g.Columns(0).setWidth(100);  // set narrower than its least width: it gives nothing
  EXPECT_EQ(g.shownWidth(0), 100);
  EXPECT_EQ(g.shownWidth(1), g.cellTextWidth("12345.75"));

  // Fault: a wide amount took all of the donor's room, header and all.
  g.Columns(0).setWidth(1500);
  const std::string wide = "1234567890123456789012345.75";
  g.editCell(1, 1, wide);
  // The text must need more than the donor's whole 1500, or the stop at the least width would not
  // be put to the test.
  ASSERT_GT(g.cellTextWidth(wide), 1500);
  EXPECT_EQ(g.shownWidth(1), g.cellTextWidth(wide));
  EXPECT_GE(g.leastWidth(0), g.captionWidth(0));
  EXPECT_GE(g.leastWidth(0), g.cellTextWidth("lentils"));  // a short name
  EXPECT_EQ(g.shownWidth(0), g.leastWidth(0));
}

}  // namespace
