// The editable grids keep the current cell apart from the selected rows, and
// a cell's text is edited in place: real mouse and key events on the real
// windows (recipe editor, shopping-list editor, search window), what they
// keep read back afterwards.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "editor/fmEditRecipe.h"
#include "lists/fmShop.h"
#define GRID_EDIT_WINDOWS 1
#endif

namespace {

#ifdef GRID_EDIT_WINDOWS

using Lines = std::vector<std::string>;
using user::keys;

Lines sorted(Lines l) {
  std::sort(l.begin(), l.end());
  return l;
}

// The windows with an editable grid. Each holds a cell reading
// "brown lentils" at (row, col).
enum class Window { Ingredients, Nutrients, Shop, ShopViewing, Wanted, Unwanted };

const char* nameOf(Window w) {
  switch (w) {
    case Window::Ingredients: return "editor ingredients";
    case Window::Nutrients: return "editor nutrients";
    case Window::Shop: return "shopping list (edit mode)";
    case Window::ShopViewing: return "shopping list (viewing)";
    case Window::Wanted: return "search wanted";
    case Window::Unwanted: return "search unwanted";
  }
  return "?";
}

// Every way into a cell.
enum class Way { Click, DoubleClick, Tab, ShiftTab, F2, Return };

const char* nameOf(Way w) {
  switch (w) {
    case Way::Click: return "click";
    case Way::DoubleClick: return "double-click";
    case Way::Tab: return "Tab";
    case Way::ShiftTab: return "Shift+Tab";
    case Way::F2: return "F2";
    case Way::Return: return "Return";
  }
  return "?";
}

struct Target {
  vb::DataGrid* grid = nullptr;
  long row = 0;
  int col = 0;
};

class GridEdit : public LentilSoupFlow {
 protected:
  void SetUp() override {
    LentilSoupFlow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(vb::CStr(scalar("SELECT Name FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                              " ORDER BY Position")),
              "brown lentils");
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }

  // What the window keeps: the recipe's lines, the list's items, the
  // search criteria; read after the window has written them.
  Lines stored(Window w) {
    switch (w) {
      case Window::Ingredients:
      case Window::Nutrients:
        return rowsOf("SELECT Position, Name FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                      " ORDER BY Position");
      case Window::Shop:
      case Window::ShopViewing: return sorted(rowsOf("SELECT Item, Qty FROM Shopping"));
      case Window::Wanted: {
        fmSearch& s = vb::form<fmSearch>();
        Lines l{s.txIngredients.Text()};
        for (long r = 0; r < s.ssIngr.Rows(); ++r)
          l.push_back(s.ssIngr.cellDisplay(r, 0) + "|" + s.ssIngr.cellDisplay(r, 1) + "|" + s.ssIngr.cellDisplay(r, 2));
        return l;
      }
      case Window::Unwanted: return rowsOf("SELECT Unwanted FROM UNWANTED ORDER BY Unwanted");
    }
    return {};
  }
  // The same, with "brown lentils" become `now`.
  Lines storedWith(Window w, const Lines& before, const std::string& now) {
    Lines l = before;
    for (auto& s : l) {
      const auto at = s.find("brown lentils");
      if (at != std::string::npos) s.replace(at, 13, now);
    }
    return w == Window::Shop || w == Window::ShopViewing || w == Window::Unwanted ? sorted(l) : l;
  }

  // Runs `body` with the window in front and its grid shown, then ends the
  // window as the user does (the editor's Save & Exit, the shopping list's
  // Modify and OK; the search window stays, its criteria are read).
  void inWindow(Window w, const std::function<void(vb::Form&, Target)>& body) {
    switch (w) {
      case Window::Ingredients:
      case Window::Nutrients: {
        bool ran = false;
        user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
          ran = true;
          QApplication::setActiveWindow(static_cast<QWidget*>(e.nativeWindow()));
          const bool nut = w == Window::Nutrients;
          user::clickTab(e.tabDetails, nut ? 5 : 2);
          body(e, Target{nut ? &e.ssItemNut : &e.ssItem, 0, 4});
          if (e.loaded()) user::click(e.cmdSaveExit);
        });
        user::clickToolbarButton(recipes().tlbarDetails, "ModifyItem");
        EXPECT_TRUE(ran);
        break;
      }
      case Window::Shop:
      case Window::ShopViewing: {
        bool ran = false;
        user::whenModal<fmShop>([&](fmShop& f) {
          ran = true;
          QApplication::setActiveWindow(static_cast<QWidget*>(f.nativeWindow()));
          if (w == Window::Shop) user::click(f.cmdModify);
          ASSERT_EQ(f.editMode(), w == Window::Shop);
          ASSERT_EQ(f.ssShop.cellDisplay(1, 1), "brown lentils");
          body(f, Target{&f.ssShop, 1, 1});
          if (f.editMode()) user::click(f.cmdModify);
          user::click(f.cmdOK);
        });
        user::clickToolbarButton(recipes().tlbarShop, "ShowShop");
        EXPECT_TRUE(ran);
        break;
      }
      case Window::Wanted:
      case Window::Unwanted: {
        fmSearch& s = vb::form<fmSearch>();
        QApplication::setActiveWindow(static_cast<QWidget*>(s.nativeWindow()));
        user::clickTab(s.tbsSearch, 4);
        if (w == Window::Wanted) {
          ASSERT_TRUE(s.ssIngr.Visible());
          ASSERT_EQ(s.ssIngr.cellDisplay(0, 1), "brown lentils");
          body(s, Target{&s.ssIngr, 0, 1});
        } else {
          user::click(s.ChkUnwanted);
          ASSERT_TRUE(s.ssUnwanted.Visible());
          ASSERT_EQ(s.ssUnwanted.cellDisplay(1, 0), "brown lentils");
          body(s, Target{&s.ssUnwanted, 1, 0});
        }
        break;
      }
    }
  }

  // Puts the windows' data in place: a shopping list of two items, three
  // unwanted words, and a wanted ingredient with an alternative.
  void prepare(Window w) {
    if (w == Window::Shop || w == Window::ShopViewing) {
      gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (1, 'Market', '2026-05-01')");
      gdbRecipes.Execute("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, 'leeks', 2, 'kg', 1.5, 3)");
      gdbRecipes.Execute(
          "INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, 'brown lentils', 1, 'kg', 2, 2)");
      vb::form<fmMain>().mnuShoppingList.click();
      ASSERT_TRUE(gblnShopPanel);
      recipes().dataShopList.Refresh();
      recipes().sscmbShopList.chooseRow(0);
    }
    if (w == Window::Unwanted) {
      gdbRecipes.Execute("DELETE FROM UNWANTED");
      for (const char* word : {"apple", "brown lentils", "zucchini"})
        gdbRecipes.Execute(std::string("INSERT INTO UNWANTED (Unwanted) VALUES ('") + word + "')");
    }
    if (w == Window::Wanted || w == Window::Unwanted) {
      user::clickToolbarButton(recipes().tlbarDetails, "Search");
      ASSERT_TRUE(vb::isLoaded<fmSearch>());
      fmSearch& s = vb::form<fmSearch>();
      QApplication::setActiveWindow(static_cast<QWidget*>(s.nativeWindow()));
      if (w == Window::Wanted) {
        user::click(s.txIngredients);
        keys("basil or brown lentils{Tab}");
        user::clickTab(s.tbsSearch, 4);  // the grid takes the text
      }
    }
  }

  // The shown columns of the grid, in order.
  static std::vector<int> shown(vb::DataGrid& g) {
    std::vector<int> cols;
    for (int c = 0; c < g.columnCount(); ++c)
      if (g.Columns(c).Visible()) cols.push_back(c);
    return cols;
  }
  // The cell before or after `t` in the order Tab walks.
  static Target neighbour(Target t, int step) {
    const std::vector<int> cols = shown(*t.grid);
    auto at = std::find(cols.begin(), cols.end(), t.col) - cols.begin() + step;
    if (at < 0) return Target{t.grid, t.row - 1, cols.back()};
    if (at >= static_cast<long>(cols.size())) return Target{t.grid, t.row + 1, cols.front()};
    return Target{t.grid, t.row, cols[static_cast<std::size_t>(at)]};
  }

  // Brings the keyboard to the target cell by `way`.
  static void enter(Window w, Target t, Way way) {
    vb::DataGrid& g = *t.grid;
    switch (way) {
      case Way::Click: user::clickCell(g, t.row, t.col); break;
      case Way::DoubleClick: user::doubleClickCell(g, t.row, t.col); break;
      case Way::F2:
        user::clickCell(g, t.row, t.col);
        keys("{F2}");
        break;
      case Way::Tab:
      case Way::Return: {
        const Target from = neighbour(t, -1);
        user::clickCell(g, from.row, from.col);
        keys(way == Way::Tab ? "{Tab}" : "{Return}");
        break;
      }
      case Way::ShiftTab: {
        const Target from = neighbour(t, 1);
        user::clickCell(g, from.row, from.col);
        keys("{BackTab}");
        break;
      }
    }
    // Return in the shopping list adds an item and goes to its name.
    if (w == Window::Shop && way == Way::Return) t = Target{&g, g.Rows() - 1, 1};
    EXPECT_EQ(g.Row(), t.row);
    EXPECT_EQ(g.Col(), t.col);
    expectHighlightOnCurrentCell(g);
  }

  // The cell drawn as current is the one that takes the keys, and a cell's
  // row is never selected by getting there.
  static void expectHighlightOnCurrentCell(vb::DataGrid& g) {
    QTableView* t = user::widgetOf(g)->findChild<QTableView*>();
    EXPECT_EQ(t->currentIndex().row(), g.Row());
    EXPECT_EQ(t->currentIndex().column(), g.Col());
    EXPECT_EQ(g.SelBookmarks().Count(), 0);
    EXPECT_TRUE(t->selectionModel()->selectedIndexes().isEmpty());
  }

  // The window's own command that removes the selected rows.
  void removeCommand(Window w, vb::Form& f) {
    switch (w) {
      case Window::Ingredients:
        user::clickToolbarButton(static_cast<fmEditRecipe&>(f).tlbarItem, "RemoveLine");
        break;
      case Window::Nutrients:
        user::clickToolbarButton(static_cast<fmEditRecipe&>(f).tlbarItemNut, "RemoveLine");
        break;
      case Window::Shop:
      case Window::ShopViewing: {
        fmShop& s = static_cast<fmShop&>(f);
        if (s.editMode()) user::click(s.cmdModify);
        user::click(s.cmdDelete);
        break;
      }
      case Window::Wanted:
      case Window::Unwanted: keys("{Del}"); break;  // the grid's own key is the command
    }
  }
  static bool isEditor(Window w) { return w == Window::Ingredients || w == Window::Nutrients; }

  user::RealModalWindows modals;
};

bool isEditorOrShop(Window w) { return w == Window::Ingredients || w == Window::Nutrients || w == Window::Shop; }

struct Entry {
  Window window;
  Way way;
};

std::string caseName(const Entry& e) { return std::string(nameOf(e.window)) + ", " + nameOf(e.way); }

// A case's name for the test's name: letters and digits only.
std::string testName(std::string s) {
  std::string out;
  bool upper = true;
  for (char ch : s) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
      upper = false;
    } else upper = true;
  }
  return out;
}

// Every way into a cell of every editable grid. Return moves on only in the
// editor (it searches in the search window); a locked list is entered by the
// mouse only.
std::vector<Entry> entries() {
  std::vector<Entry> out;
  for (Window w : {Window::Ingredients, Window::Nutrients, Window::Shop, Window::Wanted, Window::Unwanted})
    for (Way way : {Way::Click, Way::DoubleClick, Way::Tab, Way::ShiftTab, Way::F2, Way::Return})
      if (way != Way::Return || isEditorOrShop(w)) out.push_back({w, way});
  out.push_back({Window::ShopViewing, Way::Click});
  out.push_back({Window::ShopViewing, Way::DoubleClick});
  return out;
}

class CellIsNotARow : public GridEdit, public ::testing::WithParamInterface<Entry> {};

// Fault: a click in a cell selected its whole row, and Delete or Remove then
// deleted the line with no question. Getting into a cell makes its row
// current only: Delete deletes no line (inside an edit it deletes a
// character), and Remove with no selected row shows text 2014.
TEST_P(CellIsNotARow, DeleteAndRemoveKeepTheLine) {
  const Entry c = GetParam();
  SCOPED_TRACE(caseName(c));
  prepare(c.window);
  const Lines before = stored(c.window);
  inWindow(c.window, [&](vb::Form& f, Target t) {
    enter(c.window, t, c.way);
    keys("{Del}");
    if (isEditor(c.window)) fakes.msgbox.expect(vb::vbOKOnly, text(2014));
    removeCommand(c.window, f);
    EXPECT_EQ(t.grid->SelBookmarks().Count(), 0);
  });
  Lines expected = before;
  if (c.window == Window::Shop && c.way == Way::Return) expected = sorted([&] {
      expected.push_back("<null>|0");
      return expected;
    }());
  EXPECT_EQ(stored(c.window), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, CellIsNotARow, ::testing::ValuesIn(entries()),
                         [](const auto& info) { return testName(caseName(info.param)); });

// Rows are selected through their headers (click, Ctrl+click, Shift+click),
// and the window's remove command deletes exactly those. The first header
// click, with Ctrl, comes while another control has the focus: fault, the
// grid first jumped to its first row, which was deleted too.
class HeaderSelects : public GridEdit, public ::testing::WithParamInterface<Window> {};

TEST_P(HeaderSelects, RemoveDeletesTheRowsSelectedThroughTheirHeaders) {
  const Window w = GetParam();
  SCOPED_TRACE(nameOf(w));
  // The unwanted words are one at a time: Ctrl and Shift select one row.
  const bool multi = w != Window::Unwanted;
  prepare(w);
  const Lines before = stored(w);
  Lines expected = before;
  inWindow(w, [&](vb::Form& f, Target t) {
    vb::DataGrid& g = *t.grid;
    for (int i = 0; i < 5 && f.ActiveControl() == &g; ++i) keys("{BackTab}");
    ASSERT_NE(f.ActiveControl(), &g);
    const long last = g.Rows() - 1;
    ASSERT_GE(last, 1);
    // Ctrl+click into a grid without the focus: the row clicked, not row 0.
    user::clickRowHeader(g, last, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), last);
    EXPECT_EQ(g.SelBookmarks().Count(), 1);
    user::clickRowHeader(g, 0, Qt::ShiftModifier);
    EXPECT_EQ(g.SelBookmarks().Count(), multi ? last + 1 : 1);
    EXPECT_EQ(g.Row(), 0);
    user::clickRowHeader(g, 0);
    EXPECT_EQ(g.SelBookmarks().Count(), 1);
    user::clickRowHeader(g, last, Qt::ControlModifier);
    EXPECT_EQ(g.SelBookmarks().Count(), multi ? 2 : 1);
    EXPECT_EQ(g.Row(), last);
    expected.clear();
    for (long r = multi ? 1 : 0; r < last; ++r) expected.push_back(before[static_cast<std::size_t>(r)]);
    removeCommand(w, f);
    EXPECT_EQ(g.Rows(), multi ? last - 1 : last);
  });
  EXPECT_EQ(stored(w), expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, HeaderSelects,
                         ::testing::Values(Window::Ingredients, Window::Nutrients, Window::ShopViewing, Window::Unwanted),
                         [](const auto& info) { return testName(nameOf(info.param)); });

// A cell clicked after rows were selected through their headers is the
// current one again, and the selection is gone.
TEST_F(GridEdit, AClickInACellEndsTheHeaderSelection) {
  const Lines before = stored(Window::Ingredients);
  inWindow(Window::Ingredients, [&](vb::Form& f, Target t) {
    user::clickRowHeader(*t.grid, 1);
    user::clickRowHeader(*t.grid, 2, Qt::ControlModifier);
    user::clickCell(*t.grid, 3, 4);
    expectHighlightOnCurrentCell(*t.grid);
    fakes.msgbox.expect(vb::vbOKOnly, text(2014));
    removeCommand(Window::Ingredients, f);
  });
  EXPECT_EQ(stored(Window::Ingredients), before);
}

class CellEditsInPlace : public GridEdit, public ::testing::WithParamInterface<Entry> {};

// Fault: F2 and a double-click did not open a cell's text, and Left or Home
// ended an edit. Opened, the text keeps its caret at the end; typed, it
// replaces the cell; either way Left, Right, Home, End move the caret,
// Backspace and Delete remove characters, and Alt+letter or Alt+digit types
// nothing.
TEST_P(CellEditsInPlace, ATypoIsMendedInPlace) {
  const Entry c = GetParam();
  SCOPED_TRACE(caseName(c));
  prepare(c.window);
  const Lines before = stored(c.window);
  const bool opened = c.way == Way::F2 || c.way == Way::DoubleClick;
  inWindow(c.window, [&](vb::Form&, Target t) {
    enter(c.window, t, c.way);
    if (opened) keys("{Home}{Del}{Del}{Alt+Q}{Del}{Del}{Del}gr{Alt+7}een{End}{Backspace}{Backspace}ls{Tab}");
    else keys("gren lentls{Left}{Alt+Q}{Left}i{Home}{Right}{Right}{Alt+7}e{End}{Tab}");
  });
  Lines expected = storedWith(c.window, before, "green lentils");
  if (c.window == Window::Shop && c.way == Way::Return) expected = sorted([&] {
      Lines l = before;
      l.push_back("green lentils|0");
      return l;
    }());
  EXPECT_EQ(stored(c.window), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, CellEditsInPlace, ::testing::ValuesIn([] {
                           std::vector<Entry> e = entries();
                           e.erase(std::remove_if(e.begin(), e.end(),
                                                  [](const Entry& x) { return x.window == Window::ShopViewing; }),
                                   e.end());
                           return e;
                         }()),
                         [](const auto& info) { return testName(caseName(info.param)); });

// Escape in an edited cell gives the cell its text back; the key is the
// cell's, not the window's, so the window stays open and nothing is written.
class EscapeInACell : public GridEdit, public ::testing::WithParamInterface<Window> {};

TEST_P(EscapeInACell, GivesTheCellItsTextBack) {
  const Window w = GetParam();
  SCOPED_TRACE(nameOf(w));
  prepare(w);
  const Lines before = stored(w);
  inWindow(w, [&](vb::Form& f, Target t) {
    enter(w, t, Way::F2);
    keys("{Home}{Del}x{Escape}");
    EXPECT_EQ(t.grid->cellDisplay(t.row, t.col), "brown lentils");
    EXPECT_TRUE(f.Visible());
    keys("{F2}{Left}{Backspace}{Escape}zz{Escape}{Tab}");
  });
  EXPECT_EQ(stored(w), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, EscapeInACell,
                         ::testing::Values(Window::Ingredients, Window::Nutrients, Window::Shop, Window::Wanted,
                                           Window::Unwanted),
                         [](const auto& info) { return testName(nameOf(info.param)); });

// What a paste brings: nothing at all, an empty first line, or only
// characters the cell refuses when typed (the editor's forbidden ones).
struct NothingCase {
  Window window;
  const char* clipboard;
  const char* paste;
  bool editing;  // the cell's text opened and all selected before the paste
};

std::vector<NothingCase> nothingCases() {
  std::vector<NothingCase> out;
  for (Window w : {Window::Ingredients, Window::Nutrients, Window::Shop, Window::Wanted, Window::Unwanted})
    for (const char* clip : {"", "\r\nred lentils", "##"})
      for (bool editing : {false, true}) {
        if (std::string(clip) == "##" && w != Window::Ingredients && w != Window::Nutrients) continue;
        out.push_back({w, clip, editing ? "{Shift+Ins}" : "{Ctrl+V}", editing});
        out.push_back({w, clip, editing ? "{Ctrl+V}" : "{Shift+Ins}", editing});
      }
  return out;
}

std::string caseName(const NothingCase& c) {
  const std::string clip = *c.clipboard == 0 ? "empty" : *c.clipboard == '#' ? "refused" : "empty first line";
  return std::string(nameOf(c.window)) + ", " + clip + ", " + c.paste + (c.editing ? " editing" : "");
}

class NothingPasted : public GridEdit, public ::testing::WithParamInterface<NothingCase> {};

// Fault: Ctrl+V or Shift+Insert on a cell not being edited, with an empty
// clipboard, emptied the cell, and leaving the line stored the blank: an
// ingredient lost its name. A paste that brings no character changes
// nothing, whether the cell is being edited (its selection stays) or not
// (it stays closed).
TEST_P(NothingPasted, LeavesTheCellAsItWas) {
  const NothingCase c = GetParam();
  SCOPED_TRACE(caseName(c));
  prepare(c.window);
  const Lines before = stored(c.window);
  inWindow(c.window, [&](vb::Form&, Target t) {
    user::clickCell(*t.grid, t.row, t.col);
    if (c.editing) keys("{F2}{Home}{Shift+End}");
    fakes.clipboard.content = c.clipboard;
    keys(c.paste);
    EXPECT_EQ(t.grid->editingCell(), c.editing);
    EXPECT_EQ(t.grid->editingCell() ? t.grid->editText() : t.grid->cellDisplay(t.row, t.col), "brown lentils");
    keys("{Tab}");
  });
  EXPECT_EQ(stored(c.window), before);
}

INSTANTIATE_TEST_SUITE_P(Cells, NothingPasted, ::testing::ValuesIn(nothingCases()),
                         [](const auto& info) { return testName(caseName(info.param)); });

// The cell as drawn on the screen.
QImage cellImage(vb::DataGrid& g, long row, int col) {
  QTableView* t = user::widgetOf(g)->findChild<QTableView*>();
  user::settle();
  return t->viewport()->grab(t->visualRect(t->model()->index(static_cast<int>(row), col))).toImage();
}

// How many of the image's pixels are in the colour.
long pixelsOf(const QImage& image, QColor colour) {
  long n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

class EditedCellShows : public GridEdit, public ::testing::WithParamInterface<Window> {};

// Fault: a cell being edited was drawn as one that is not: its text cut
// with "…" at its start, the caret after the ellipsis, so what was typed at
// the end of a long text and its selection could not be seen. The cell
// being edited scrolls its text to the caret and shows its selection; and
// it looks apart from the current cell not being edited.
TEST_P(EditedCellShows, WhatIsTypedAndSelected) {
  const Window w = GetParam();
  SCOPED_TRACE(nameOf(w));
  prepare(w);
  const Lines before = stored(w);
  inWindow(w, [&](vb::Form&, Target t) {
    vb::DataGrid& g = *t.grid;
    user::clickCell(g, t.row, t.col);
    const QImage current = cellImage(g, t.row, t.col);
    keys("{F2}");
    const QImage opened = cellImage(g, t.row, t.col);
    EXPECT_NE(opened, current) << "the cell being edited looks like the current cell";
    keys("{Left}");
    EXPECT_NE(cellImage(g, t.row, t.col), opened) << "the caret does not show";
    // Typed on until the text is wider than the cell (the shopping list's
    // items take 50 characters).
    keys("{End}, finely chopped");
    const QFontMetrics font(user::widgetOf(g)->findChild<QTableView*>()->font());
    const int cellWidth = cellImage(g, t.row, t.col).width();
    while (font.horizontalAdvance(QString::fromStdString(g.editText())) <= cellWidth && g.editText().size() < 49) keys("M");
    ASSERT_GT(font.horizontalAdvance(QString::fromStdString(g.editText())), cellWidth) << "the text fits the cell";
    const QImage typed = cellImage(g, t.row, t.col);
    keys("W");
    EXPECT_NE(cellImage(g, t.row, t.col), typed) << "the letter typed does not show";
    const QColor highlight = user::widgetOf(g)->findChild<QTableView*>()->palette().color(QPalette::Highlight);
    EXPECT_EQ(pixelsOf(cellImage(g, t.row, t.col), highlight), 0);
    keys("{Shift+Left}{Shift+Left}{Shift+Left}");
    EXPECT_GT(pixelsOf(cellImage(g, t.row, t.col), highlight), 20) << "the selection does not show";
    keys("{Escape}");
    EXPECT_EQ(g.cellDisplay(t.row, t.col), "brown lentils");
    keys("{Tab}");
  });
  EXPECT_EQ(stored(w), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, EditedCellShows, ::testing::Values(Window::Nutrients, Window::Shop),
                         [](const auto& info) { return testName(nameOf(info.param)); });

// The unit cell drops its list down on F4 and on Alt+Down, in both grids of
// the editor; the entry chosen is the line's unit.
TEST_F(GridEdit, TheUnitCellOpensItsListOnF4AndAltDown) {
  const std::string code = std::to_string(recipe);
  const std::string chosenBefore =
      vb::CStr(scalar("SELECT Unit FROM Details WHERE CodeRecipe = " + code + " ORDER BY Position"));
  for (Window w : {Window::Ingredients, Window::Nutrients}) {
    for (const char* open : {"{F4}", "{Alt+Down}"}) {
      SCOPED_TRACE(std::string(nameOf(w)) + " " + open);
      std::string shownBefore, picked;
      inWindow(w, [&](vb::Form&, Target t) {
        user::clickCell(*t.grid, 0, 3);
        shownBefore = t.grid->cellDisplay(0, 3);
        keys(open);
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_TRUE(list) << "no list dropped down";
        keys("{Down}{Return}");
        EXPECT_FALSE(QApplication::activePopupWidget());
        picked = t.grid->cellDisplay(0, 3);
        EXPECT_NE(picked, shownBefore);
        keys("{Tab}");
      });
      EXPECT_EQ(vb::CStr(scalar("SELECT Unit.Name FROM Details INNER JOIN Unit ON Details.Unit = Unit.Code WHERE "
                                "Details.CodeRecipe = " +
                                code + " AND Details.Name = 'brown lentils'")),
                picked);
    }
  }
  (void)chosenBefore;
}

// Fault: the arrow a unit cell shows is a child of the grid's viewport, and
// the viewport's filter took its press for a click on the grid at the
// arrow's own coordinates: no list opened, the first line's quantity became
// current, and typing went into that line. A click on the arrow of the
// second line opens that line's list, in both grids of the editor; the
// entry clicked there is the line's unit, and typing goes on in that line.
TEST_F(GridEdit, AClickOnAUnitCellsArrowOpensThatLinesList) {
  const std::string lines =
      "SELECT Details.Position, Details.Qty, Unit.Name, Details.Name FROM Details LEFT JOIN Unit ON Details.Unit = "
      "Unit.Code WHERE Details.CodeRecipe = " +
      std::to_string(recipe) + " ORDER BY Details.Position";
  for (Window w : {Window::Ingredients, Window::Nutrients}) {
    SCOPED_TRACE(nameOf(w));
    const Lines before = rowsOf(lines);
    ASSERT_GE(before.size(), 2u);
    std::string picked;
    inWindow(w, [&](vb::Form&, Target t) {
      vb::DataGrid& g = *t.grid;
      user::clickCell(g, 1, 3);
      QTableView* table = user::widgetOf(g)->findChild<QTableView*>();
      QToolButton* arrow = nullptr;
      for (QToolButton* b : table->viewport()->findChildren<QToolButton*>())
        if (b->isVisible()) arrow = b;
      ASSERT_TRUE(arrow) << "the unit cell shows no arrow";
      ASSERT_TRUE(table->visualRect(table->model()->index(1, 3)).contains(arrow->geometry().center()));
      QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
      user::settle();
      auto* list = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
      ASSERT_TRUE(list) << "no list dropped down";
      EXPECT_EQ(g.Row(), 1);
      EXPECT_EQ(g.Col(), 3);
      // The entry next to the line's unit, clicked.
      ASSERT_GT(list->count(), 1);
      const int entry = list->currentRow() > 0 ? list->currentRow() - 1 : list->currentRow() + 1;
      picked = list->item(entry)->text().toStdString();
      ASSERT_NE(picked, g.cellDisplay(1, 3));
      list->scrollToItem(list->item(entry));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
      user::settle();
      EXPECT_FALSE(QApplication::activePopupWidget());
      keys("{Tab}red lentils");
    });
    // The second line has the unit and the name; no other line changed.
    Lines want = before;
    std::string& second = want[1];
    const auto qtyEnd = second.find('|', second.find('|') + 1);
    second = second.substr(0, qtyEnd) + "|" + picked + "|red lentils";
    EXPECT_EQ(rowsOf(lines), want);
  }
}

#endif

}  // namespace
