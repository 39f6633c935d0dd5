// A grid cell takes what a text box takes, through real keys and clicks: the
// clipboard keys and the same right-click menu, a paste kept to what typing
// would put in. And a double-click acts on the row or node its first press
// hit, also where that press scrolled the view, and never on one of a list
// rebuilt since.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/forms/internal/view.h"

namespace {

using formstest::EventLog;
using formstest::FormsTest;

class fmCells : public vb::Form {
 public:
  vb::DataGrid ssIngr{this, "ssIngr"};
  vb::TextBox txNote{this, "txNote"};

 protected:
  void design() override {
    Move(0, 0, 6000, 4000);
    ssIngr.Move(120, 120, 5000, 1500);
    ssIngr.addColumn("Ingredient").setWidth(2500);
    ssIngr.addColumn("Unit").setWidth(1200);
    ssIngr.Columns(1).setMaxLength(6);  // as a unit name's field
    ssIngr.AddItem(std::string("flour") + vb::vbTab + "cup");
    txNote.Move(120, 2000, 3000, 315);
    VB_ON(ssIngr, KeyPress);
  }

 private:
  // As the program's grids: some characters are refused, one is changed.
  void ssIngr_KeyPress(int& KeyAscii) {
    if (KeyAscii == '*') KeyAscii = 0;
    else if (KeyAscii == '_') KeyAscii = '-';
  }
};

QTableView* tableOf(vb::DataGrid& g) { return g.view()->widget()->findChild<QTableView*>(); }

void clickCell(vb::DataGrid& g, int row, int col) {
  QTableView* t = tableOf(g);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, col)).center());
}

// A right-click as the window system gives it: the press, the menu request,
// the release.
void rightClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::RightButton, {}, at);
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &e);
  QTest::mouseRelease(w, Qt::RightButton, {}, at);
}

// An entry's text as the user reads it: "Cu&t\tCtrl+X" is "Cut".
QString entryText(const QAction* a) { return a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')); }

// The entries of the next menu that pops up, then `choose` (an entry's
// text) clicked in it, or the menu closed by Escape.
std::vector<std::string> menuEntries(const std::function<void()>& open, const QString& choose = {}) {
  std::vector<std::string> entries;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    poll.stop();
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      entries.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (off)"));
      if (entryText(a) == choose) chosen = a;
    }
    if (chosen) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    else QTest::keyClick(menu, Qt::Key_Escape);
  });
  poll.start(10);
  open();
  // A text box's menu pops up without waiting; a cell's waits for the choice.
  QElapsedTimer waited;
  waited.start();
  while (poll.isActive() && waited.elapsed() < 10000) QTest::qWait(10);
  QApplication::processEvents();
  return entries;
}

// Fault: Ctrl+V and Shift+Insert did nothing in a cell, nor did the other
// clipboard keys. Each case starts on the row's cell, not being edited.
TEST_F(FormsTest, ClipboardKeysWorkInAGridCellAsInATextBox) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  const Key F2{Qt::Key_F2, {}}, Home{Qt::Key_Home, {}}, End{Qt::Key_End, {}}, Left{Qt::Key_Left, {}};
  const Key ShiftLeft{Qt::Key_Left, Qt::ShiftModifier}, ShiftHome{Qt::Key_Home, Qt::ShiftModifier};
  const Key CtrlV{Qt::Key_V, Qt::ControlModifier}, ShiftIns{Qt::Key_Insert, Qt::ShiftModifier};
  const Key CtrlC{Qt::Key_C, Qt::ControlModifier}, CtrlIns{Qt::Key_Insert, Qt::ControlModifier};
  const Key CtrlX{Qt::Key_X, Qt::ControlModifier}, ShiftDel{Qt::Key_Delete, Qt::ShiftModifier};
  struct Case {
    const char* what;
    int col;
    std::string clipboard;
    std::vector<Key> keys;
    std::string cell, clipboardAfter;
  } cases[] = {
      {"Ctrl+V replaces a cell not being edited, first line only", 0, "rye flour\r\nsecond line", {CtrlV}, "rye flour", ""},
      {"Shift+Insert at the caret", 0, "white ", {F2, Home, ShiftIns}, "white flour", ""},
      {"over a selection", 0, "at", {F2, ShiftLeft, ShiftLeft, CtrlV}, "float", ""},
      {"refused characters left out, changed ones changed", 0, "rye*flour_2", {CtrlV}, "ryeflour-2", ""},
      {"cut at the column's size", 1, "tablespoons", {CtrlV}, "tables", ""},
      {"cut to what is left beside the text", 1, "tablespoons", {F2, End, CtrlV}, "cuptab", ""},
      {"counted in characters", 1, "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", {CtrlV}, "cr\xC3\xA8me ", ""},
      {"a full cell takes none", 1, "s", {F2, End, CtrlV, CtrlV, CtrlV, CtrlV}, "cupsss", ""},
      {"Ctrl+C copies a cell not being edited", 0, "", {CtrlC}, "flour", "flour"},
      {"Ctrl+Insert copies the selection", 0, "", {F2, Left, ShiftLeft, ShiftLeft, CtrlIns}, "flour", "ou"},
      {"Ctrl+X cuts the selection", 0, "", {F2, ShiftHome, CtrlX}, "", "flour"},
      {"Shift+Delete cuts a cell not being edited", 0, "", {ShiftDel}, "", "flour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fmCells f;
    f.Show();
    fakes.clipboard.content = c.clipboard;
    clickCell(f.ssIngr, 0, c.col);
    ASSERT_EQ(f.ssIngr.Col(), c.col);
    for (const Key& k : c.keys) QTest::keyClick(tableOf(f.ssIngr), k.key, k.mods);
    QTest::keyClick(tableOf(f.ssIngr), Qt::Key_Return);
    EXPECT_EQ(f.ssIngr.cellDisplay(0, c.col), c.cell);
    EXPECT_EQ(fakes.clipboard.content, c.clipboard.empty() ? c.clipboardAfter : c.clipboard);
  }
}

// Fault: a character typed with AltGr, which some systems send as Ctrl+Alt,
// never reached a cell, while a text box took it.
TEST_F(FormsTest, ACellTakesACharacterTypedWithAltGr) {
  fmCells f;
  f.Show();
  clickCell(f.ssIngr, 0, 0);
  QTableView* t = tableOf(f.ssIngr);
  QTest::keyClick(t, Qt::Key_F2);
  QTest::keyClick(t, Qt::Key_End);
  QTest::sendKeyEvent(QTest::Click, t, Qt::Key_E, QStringLiteral("\u20AC"), Qt::ControlModifier | Qt::AltModifier);
  QTest::sendKeyEvent(QTest::Click, t, Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(t, Qt::Key_Return);
  EXPECT_EQ(f.ssIngr.cellDisplay(0, 0), "flour\xE2\x82\xAC@");
}

// Fault: a right-click on a cell gave no menu. It gives a text box's menu,
// whose entries act on the cell as their keys do.
TEST_F(FormsTest, ACellsRightClickMenuIsATextBoxsMenu) {
  fmCells f;
  f.Show();
  fakes.clipboard.content = "rye*flour";
  QGuiApplication::clipboard()->setText(QStringLiteral("rye*flour"));  // the box's own menu reads it
  QLineEdit* box = qobject_cast<QLineEdit*>(f.txNote.view()->widget());
  ASSERT_TRUE(box);
  f.txNote.setText("flour");
  box->selectAll();
  const std::vector<std::string> boxMenu = menuEntries([&] { rightClick(box, box->rect().center()); });
  ASSERT_FALSE(boxMenu.empty());

  QTableView* t = tableOf(f.ssIngr);
  const QPoint name = t->visualRect(t->model()->index(0, 0)).center();
  // A cell not being edited counts as wholly selected; Paste takes the
  // clipboard as typing would.
  EXPECT_EQ(menuEntries([&] { rightClick(t->viewport(), name); }, "Paste"), boxMenu);
  EXPECT_EQ(f.ActiveControl(), &f.ssIngr);
  EXPECT_TRUE(f.ssIngr.editingCell());
  EXPECT_EQ(f.ssIngr.editText(), "ryeflour");
  // In the cell being edited: Select All, then Cut.
  menuEntries([&] { rightClick(t->viewport(), name); }, "Select All");
  menuEntries([&] { rightClick(t->viewport(), name); }, "Cut");
  EXPECT_EQ(fakes.clipboard.content, "ryeflour");
  EXPECT_EQ(f.ssIngr.editText(), "");
  QTest::keyClick(t, Qt::Key_Escape);
  EXPECT_EQ(f.ssIngr.cellDisplay(0, 0), "flour");
  // Copy on a cell not being edited copies it and opens nothing.
  fakes.clipboard.content.clear();
  menuEntries([&] { rightClick(t->viewport(), t->visualRect(t->model()->index(0, 1)).center()); }, "Copy");
  EXPECT_EQ(f.ssIngr.Col(), 1);
  EXPECT_EQ(fakes.clipboard.content, "cup");
  EXPECT_FALSE(f.ssIngr.editingCell());
}

// ---- The double-click's first press ---------------------------------------------------

class fmRows : public vb::Form {
 public:
  vb::Data dataRows{this, "dataRows"};
  vb::DataGrid ssRows{this, "ssRows"};
  vb::TreeView tvRows{this, "tvRows"};
  vb::ListView lvRows{this, "lvRows"};
  vb::FileListBox fileRows{this, "fileRows"};
  EventLog log;

 protected:
  void design() override {
    Move(0, 0, 6000, 7600);
    ssRows.Move(120, 120, 4000, 1500);
    ssRows.setDataSource(dataRows);
    ssRows.setAllowUpdate(false);
    ssRows.setRecordSelectors(false);
    tvRows.Move(120, 1800, 4000, 1500);
    lvRows.Move(120, 3400, 4000, 1500);
    lvRows.addColumnHeader("Name", 3000);
    fileRows.Move(120, 5000, 4000, 1500);
    VB_ON(ssRows, DblClick);
    VB_ON(tvRows, Click);
    VB_ON(tvRows, DblClick);
    VB_ON(lvRows, DblClick);
    VB_ON(fileRows, DblClick);
  }

 private:
  void ssRows_DblClick() { log.add(ssRows.Columns(1).Text()); }
  // As a window that shows the node chosen whole.
  void tvRows_Click() { tvRows.setSelectedItem(tvRows.SelectedItem()); }
  void tvRows_DblClick() { log.add(tvRows.SelectedItem()->Text()); }
  void lvRows_DblClick() { log.add(lvRows.SelectedItem()->Text()); }
  void fileRows_DblClick() { log.add(fileRows.FileName()); }
};

class FirstPress : public formstest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    f.Load();
    f.dataRows.setDatabaseName(path);
    read("SELECT Code, Name FROM Item ORDER BY Code");
    nodes("node ", 12);
    f.Show();
    vb::DoEvents();
  }
  void read(const std::string& source) {
    f.dataRows.setRecordSource(source);
    f.dataRows.Refresh();
  }
  void nodes(const std::string& prefix, int count) {
    f.tvRows.clearNodes();
    for (int i = 1; i <= count; ++i) f.tvRows.addRoot(prefix + std::to_string(i), prefix + std::to_string(i));
  }
  QTreeWidget* tree() { return qobject_cast<QTreeWidget*>(f.tvRows.view()->widget()); }
  fmRows f;
};

// The second press of a double-click, as the window system sends it: where
// the pointer stands, whatever the first click scrolled.
void secondPress(QWidget* viewport, QPoint at) {
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Fault (without the memory of the first press): a click on the row cut off
// at the lower edge scrolled it into view, and the second click of the
// double-click acted on the row below. The grid scrolls a clicked row into
// view; the tree here is one whose Click shows the node whole.
TEST_F(FirstPress, ADoubleClickActsOnTheRowCutOffAtTheBottomThatItsFirstPressHit) {
  QTableView* t = tableOf(f.ssRows);
  // Two rows and a half shown.
  const int pitch = t->rowViewportPosition(1) - t->rowViewportPosition(0);
  f.ssRows.setHeight(15.0 * (t->height() - t->viewport()->height() + pitch * 5 / 2));
  QApplication::processEvents();
  const int bottom = t->viewport()->height();
  int row = 0;
  while (row < f.ssRows.Rows() && t->visualRect(t->model()->index(row, 1)).bottom() < bottom) ++row;
  const QRect cell = t->visualRect(t->model()->index(row, 1));
  ASSERT_TRUE(row + 1 < f.ssRows.Rows() && cell.top() < bottom) << "no row is cut off at the bottom of the grid";
  const QPoint at(cell.center().x(), (cell.top() + bottom) / 2);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
  ASSERT_NE(t->visualRect(t->model()->index(row, 1)).top(), cell.top()) << "the click did not scroll the grid";
  secondPress(t->viewport(), at);
  EXPECT_EQ(f.log.joined(), f.ssRows.cellDisplay(row, 1));

  f.log.clear();
  QTreeWidget* tv = tree();
  const int end = tv->viewport()->height();
  QTreeWidgetItem* node = tv->topLevelItem(0);
  while (node && tv->visualItemRect(node).bottom() < end) node = tv->itemBelow(node);
  ASSERT_TRUE(node && tv->itemBelow(node)) << "no node is cut off at the bottom of the tree";
  const QRect box = tv->visualItemRect(node);
  const QPoint on(box.left() + 20, (box.top() + end) / 2);
  QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, on);
  ASSERT_NE(tv->visualItemRect(node).top(), box.top()) << "the click did not scroll the tree";
  secondPress(tv->viewport(), on);
  EXPECT_EQ(f.log.joined(), node->text(0).toStdString());
}

// A list rebuilt between the two presses (by a timer, a search) no longer
// holds the row first pressed, though a row of the new list may stand where
// it stood: the double-click acts on the row under the pointer.
TEST_F(FirstPress, ADoubleClickAfterTheListWasRebuiltActsOnTheRowUnderThePointer) {
  QTableView* t = tableOf(f.ssRows);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
  read("SELECT Code, Name FROM Item ORDER BY Code DESC");
  secondPress(t->viewport(), t->visualRect(t->model()->index(1, 1)).center());
  EXPECT_EQ(f.log.joined(), "Salt");

  f.log.clear();
  nodes("old ", 3);
  QTreeWidget* tv = tree();
  QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(tv->topLevelItem(0)).center());
  nodes("new ", 3);
  secondPress(tv->viewport(), tv->visualItemRect(tv->topLevelItem(1)).center());
  EXPECT_EQ(f.log.joined(), "new 2");

  f.log.clear();
  for (const char* text : {"old 1", "old 2"}) f.lvRows.addItem(text);
  auto* lv = qobject_cast<QTreeWidget*>(f.lvRows.view()->widget());
  // The new items may take the old ones' memory: "new 1" that of "old 2".
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(1)).center());
  f.lvRows.clearItems();
  for (const char* text : {"new 1", "new 2"}) f.lvRows.addItem(text);
  secondPress(lv->viewport(), lv->visualItemRect(lv->topLevelItem(1)).center());
  EXPECT_EQ(f.log.joined(), "new 2");

  f.log.clear();
  QDir(dir.path()).mkdir("files");
  const QString files = dir.filePath("files/");
  for (const char* name : {"a.cmc", "b.cmc"}) QFile(files + name).open(QIODevice::WriteOnly);
  f.fileRows.setPattern("*.cmc");
  f.fileRows.setPath(files.toStdString());
  auto* fl = qobject_cast<QListWidget*>(f.fileRows.view()->widget());
  ASSERT_EQ(fl->count(), 2);
  QTest::mouseClick(fl->viewport(), Qt::LeftButton, {}, fl->visualItemRect(fl->item(0)).center());
  QFile::remove(files + "a.cmc");
  QFile(files + "c.cmc").open(QIODevice::WriteOnly);
  f.fileRows.Refresh();
  secondPress(fl->viewport(), fl->visualItemRect(fl->item(1)).center());
  EXPECT_EQ(f.log.joined(), "c.cmc");
}

}  // namespace
