// What is typed into the grids that add lines is what is stored: a typed new
// line is written by any key or click that leaves it, Escape gives up a line
// in two steps, and a unit cell takes no more than a unit name holds, so
// nothing comes between keys typed at full speed. Real keys and clicks on the
// editor's ingredient and nutrient grids and on the shopping list; the lines
// read back with SQL.

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_NEW_LINES
#include "editor/fmEditRecipe.h"
#include "editor_flow.h"
#include "lists/fmShop.h"
#include "shop_flow.h"
#endif

namespace {

#ifdef COOKVAULT_NEW_LINES

using Lines = std::vector<std::string>;
using user::keys;

enum class Grid { Ingredients, Nutrients, Shop };
enum class Leave { Down, PageDown, CtrlEnd, ClickOtherLine };

constexpr int QtyCol = 2, UnitCol = 3, NameCol = 4;  // the editor's grids
constexpr int ItemCol = 1;                            // the shopping list

std::string nameOf(Grid g) { return g == Grid::Ingredients ? "Ingredients" : g == Grid::Nutrients ? "Nutrients" : "Shop"; }

class NewLines : public LentilSoupFlow {
 protected:
  // The recipe's lines as the user sees them: total quantity, unit, name.
  Lines lines() const {
    return rowsOf("SELECT Details.Qty * Recipe.PortionValue, Unit.Name, Details.Name FROM (Details INNER JOIN Recipe ON "
                  "Details.CodeRecipe = Recipe.Code) LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE "
                  "Details.CodeRecipe = " + std::to_string(recipe) + " ORDER BY Details.Position");
  }
  // The shopping list's named items.
  static Lines items() { return rowsOf("SELECT Item, Qty, Unit FROM Shopping WHERE Item IS NOT NULL ORDER BY Item"); }
  // `edit` in the editor on the grid's tab, or in the shopping list of one
  // item (leeks), whose editor is left in its viewing mode.
  void inGrid(Grid grid, const std::function<void(vb::DataGrid&, fmShop*)>& edit) {
    if (grid == Grid::Shop) {
      openShoppingList({"'leeks', 2, 'kg', 1.5, 3"}, [&](fmShop& f) { edit(f.ssShop, &f); });
      return;
    }
    const bool nut = grid == Grid::Nutrients;
    inEditor(nut ? 5 : 2, [&](fmEditRecipe& e) { edit(nut ? e.ssItemNut : e.ssItem, nullptr); });
  }

  user::RealModalWindows modals;
};

// ---- A key or a click that leaves a typed new line writes it ------------------------

struct LeaveCase {
  Grid grid;
  Leave leave;
};

std::string nameOf(const LeaveCase& c) {
  const char* leave[] = {"Down", "PageDown", "CtrlEnd", "ClickOtherLine"};
  return nameOf(c.grid) + leave[static_cast<int>(c.leave)];
}

class NewLineLeft : public NewLines, public ::testing::WithParamInterface<LeaveCase> {};

// Fault: Down wrote nothing and left the new line current with its cell
// closed, Page Down left the cell open and Ctrl+End did nothing, so the next
// line typed at once replaced the first one (or ran into it).
TEST_P(NewLineLeft, WritesItAndTheNextLineTypedAtOnceFollows) {
  const LeaveCase c = GetParam();
  SCOPED_TRACE(nameOf(c));
  const bool click = c.leave == Leave::ClickOtherLine;
  // Leaves the line being typed; then the next one is typed at once.
  auto leave = [&](vb::DataGrid& g, int otherLineCol) {
    switch (c.leave) {
      case Leave::Down: keys("{Down}"); break;
      case Leave::PageDown: keys("{PgDn}"); break;
      case Leave::CtrlEnd: keys("{Ctrl+End}"); break;
      case Leave::ClickOtherLine: user::clickCell(g, 0, otherLineCol); break;
    }
  };
  // After a key: the new empty line, in the same column, its cell closed.
  auto onTheNewLine = [](vb::DataGrid& g, bool addsLines, int col) {
    EXPECT_EQ(g.Row(), addsLines ? g.Rows() : g.Rows() - 1);
    EXPECT_EQ(g.Col(), col);
    EXPECT_FALSE(g.editingCell());
    EXPECT_FALSE(g.rowChanged());
  };
  if (c.grid == Grid::Shop) {
    inGrid(c.grid, [&](vb::DataGrid& g, fmShop* f) {
      user::click(f->cmdAdd);  // a new item, in edit mode
      keys("pears{Tab}2");
      leave(g, ItemCol);
      if (click) {
        keys("onions{Return}");
      } else {
        onTheNewLine(g, false, QtyCol);
        keys("3{BackTab}apples{Return}");
      }
    });
    EXPECT_EQ(items(), click ? (Lines{"onions|2|kg", "pears|2|<null>"})
                             : (Lines{"apples|3|<null>", "leeks|2|kg", "pears|2|<null>"}));
    return;
  }
  Lines expected = lines();
  ASSERT_EQ(expected.size(), 9u);
  inGrid(c.grid, [&](vb::DataGrid& g, fmShop*) {
    user::clickCell(g, g.Rows(), QtyCol);
    keys("2{Tab}clove{Tab}garlic");
    leave(g, NameCol);
    if (click) {
      keys("red lentils{Return}");
    } else {
      onTheNewLine(g, true, NameCol);
      keys("cumin{BackTab}tsp{BackTab}1{Tab}{Tab}{Return}");
    }
  });
  if (click) expected[0] = expected[0].substr(0, expected[0].rfind('|') + 1) + "red lentils";
  expected.push_back("2|clove|garlic");
  if (!click) expected.push_back("1|tsp|cumin");
  EXPECT_EQ(lines(), expected);
}

std::vector<LeaveCase> leaveCases() {
  std::vector<LeaveCase> cases;
  for (Grid g : {Grid::Ingredients, Grid::Nutrients, Grid::Shop})
    for (Leave l : {Leave::Down, Leave::PageDown, Leave::CtrlEnd, Leave::ClickOtherLine}) cases.push_back({g, l});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, NewLineLeft, ::testing::ValuesIn(leaveCases()),
                         [](const auto& info) { return nameOf(info.param); });

// ---- Escape: the cell's text back, then the line's changes given up ------------------

class LineEscaped : public NewLines, public ::testing::WithParamInterface<std::tuple<Grid, bool>> {};

// Fault: in the editor's grids the second Escape pressed the window's Cancel
// button, which wrote the line on its way out.
TEST_P(LineEscaped, TheSecondEscapeGivesUpTheLine) {
  const auto [grid, newLine] = GetParam();
  SCOPED_TRACE(nameOf(grid) + (newLine ? " new line" : " stored line"));
  const Lines before = grid == Grid::Shop ? Lines{"leeks|2|kg"} : lines();
  inGrid(grid, [&, newLine = newLine](vb::DataGrid& g, fmShop* f) {
    if (f) {
      user::click(newLine ? f->cmdAdd : f->cmdModify);
      if (!newLine) user::clickCell(g, 0, QtyCol);
      keys(newLine ? "pears{Tab}5{Tab}box" : "5{Tab}box");
    } else {
      user::clickCell(g, newLine ? g.Rows() : 0, QtyCol);
      keys("5{Tab}box");
    }
    keys("{Escape}");
    EXPECT_FALSE(g.editingCell());
    EXPECT_TRUE(g.rowChanged()) << "the first Escape gave up more than the cell";
    keys("{Escape}");
    EXPECT_FALSE(g.rowChanged());
    if (f) EXPECT_FALSE(f->editMode());  // the shopping list's edit ends with it
    else EXPECT_TRUE(g.Parent().loaded()) << "Escape closed the editor";
  });
  EXPECT_EQ(grid == Grid::Shop ? items() : lines(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEscaped,
                         ::testing::Combine(::testing::Values(Grid::Ingredients, Grid::Nutrients, Grid::Shop),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return nameOf(std::get<0>(info.param)) + (std::get<1>(info.param) ? "NewLine" : "StoredLine");
                         });

// ---- A long unit typed at full speed ------------------------------------------------

class LongUnitTyped : public NewLines, public ::testing::WithParamInterface<Grid> {};

// Fault: the unit cell took a unit of 7 letters; leaving it showed "A unit
// name can have at most 6 characters", which took the name's first word and
// pressed OK with the space, and the line was stored with the second word.
// The keys go in one run, nothing waits between them.
TEST_P(LongUnitTyped, TheCellTakesSixCharactersAndTheWholeNameIsStored) {
  const Grid grid = GetParam();
  SCOPED_TRACE(nameOf(grid));
  Lines expected = grid == Grid::Shop ? Lines{"leeks|2|kg"} : lines();
  inGrid(grid, [&](vb::DataGrid& g, fmShop* f) {
    if (f) user::click(f->cmdAdd);
    else user::clickCell(g, g.Rows(), QtyCol);
    QTableView* table = user::widgetOf(g)->findChild<QTableView*>();
    ASSERT_TRUE(table);
    QTest::keyClicks(table, f ? QStringLiteral("green beans\t2\tbunches\t1.5\r") : QStringLiteral("2\tbunches\tgreen beans\r"));
    user::settle();
  });
  if (grid == Grid::Shop) {
    expected.insert(expected.begin(), "green beans|2|bunche");
    EXPECT_EQ(items(), expected);
  } else {
    expected.push_back("2|bunche|green beans");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(count("Unit", "Name = 'bunches'"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongUnitTyped, ::testing::Values(Grid::Ingredients, Grid::Nutrients, Grid::Shop),
                         [](const auto& info) { return nameOf(info.param); });

// ---- A refused amount on a new line ---------------------------------------------------

class RefusedAmountOnANewLine : public NewLines, public ::testing::WithParamInterface<Grid> {};

// Fault: on a new line, a quantity the program refuses was wiped with its
// message, and the unit typed beside it was already added to the units of
// the language, though the line was not stored. The refused text stays in
// its cell for the user to correct; the unit comes with the stored line.
TEST_P(RefusedAmountOnANewLine, KeepsTheTypedAmountAndAddsNoUnitUntilTheLineIsStored) {
  const Grid grid = GetParam();
  SCOPED_TRACE(nameOf(grid));
  Lines expected = lines();
  const long units = count("Unit");
  inGrid(grid, [&](vb::DataGrid& g, fmShop*) {
    user::clickCell(g, g.Rows(), QtyCol);
    keys("1 1/2 cups{Tab}pinches{Tab}salt");
    const long row = g.Row();
    fakes.msgbox.expect(vb::vbExclamation, text(9601));
    keys("{Down}");
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.cellDisplay(row, QtyCol), "1 1/2 cups");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(count("Unit"), units);
    // Corrected, the line goes in with its unit.
    user::clickCell(g, row, QtyCol);
    keys("{F2}{End}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}{Down}");
  });
  expected.push_back("1.5|pinche|salt");
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(count("Unit", "Name = 'pinche'"), 1);
  EXPECT_EQ(count("Unit"), units + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedAmountOnANewLine, ::testing::Values(Grid::Ingredients, Grid::Nutrients),
                         [](const auto& info) { return nameOf(info.param); });

// ---- Pasted into the cells ---------------------------------------------------------

class PastedLine : public NewLines, public ::testing::WithParamInterface<Grid> {
 protected:
  void SetUp() override {
    NewLines::SetUp();
    vb::services().clipboard = vb::productionServices().clipboard;  // the system's
  }
};

// Fault: Ctrl+V and Shift+Insert did nothing in a cell: a unit pasted into a
// new line was missing, and the line was stored without it. A paste takes
// the clipboard's first line, cut at the field's size, without what the
// cell refuses when typed (the editor's forbidden characters); a tab in it
// is a blank, so the words stay apart.
TEST_P(PastedLine, TheClipboardsFirstLineIsStoredCutToTheField) {
  const Grid grid = GetParam();
  SCOPED_TRACE(nameOf(grid));
  Lines expected = grid == Grid::Shop ? Lines{"leeks|2|kg"} : lines();
  auto paste = [](const std::string& text, const std::string& key) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    keys(key);
  };
  inGrid(grid, [&](vb::DataGrid& g, fmShop* f) {
    if (f) {
      user::click(f->cmdAdd);
      paste("green\t#beans\r\nfrom the market", "{Shift+Ins}");
      keys("{Tab}2{Tab}");
      paste("tablespoons", "{Ctrl+V}");
    } else {
      user::clickCell(g, g.Rows(), QtyCol);
      keys("2{Tab}");
      paste("tablespoons", "{Ctrl+V}");
      keys("{Tab}");
      paste("green\t#beans\r\nfrom the market", "{Shift+Ins}");
    }
    keys("{Return}");
  });
  if (grid == Grid::Shop) {
    expected.insert(expected.begin(), "green #beans|2|tables");
    EXPECT_EQ(items(), expected);
  } else {
    expected.push_back("2|tables|green beans");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(count("Unit", "Name = 'tablespoons'"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedLine, ::testing::Values(Grid::Ingredients, Grid::Nutrients, Grid::Shop),
                         [](const auto& info) { return nameOf(info.param); });

// Fault: a right-click on a cell gave no menu. It gives the menu of the
// window's text boxes, and its Paste and Cut reach the line stored.
TEST_F(NewLines, ACellsMenuIsTheBoxesMenuAndPastes) {
  Lines expected = lines();
  // The entries, whether on or off (that follows the selection).
  auto offered = [](Lines entries) {
    for (auto& e : entries) e = e.substr(0, e.find(" (off)"));
    return entries;
  };
  inEditor(2, [&](fmEditRecipe& e) {
    Lines boxMenu;
    user::rightClickAt(user::widgetOf(e.txRecipeName), user::widgetOf(e.txRecipeName)->rect().center(),
                       [&](const std::vector<std::string>& entries) {
                         boxMenu = offered(entries);
                         return std::string();
                       });
    ASSERT_FALSE(boxMenu.empty());
    fakes.clipboard.content = "red lentils";
    user::rightClickCell(e.ssItem, 0, NameCol, [&](const std::vector<std::string>& entries) {
      EXPECT_EQ(offered(entries), boxMenu);
      return std::string("Paste");
    });
    // The unit cut out of the second line.
    user::rightClickCell(e.ssItem, 1, UnitCol, [](const std::vector<std::string>&) { return std::string("Cut"); });
    keys("{Down}");
  });
  ASSERT_GE(expected.size(), 2u);
  expected[0] = expected[0].substr(0, expected[0].rfind('|') + 1) + "red lentils";
  const std::string cutUnit = expected[1].substr(expected[1].find('|') + 1, expected[1].rfind('|') - expected[1].find('|') - 1);
  EXPECT_EQ(fakes.clipboard.content, cutUnit);
  expected[1] = expected[1].substr(0, expected[1].find('|') + 1) + "<null>" + expected[1].substr(expected[1].rfind('|'));
  EXPECT_EQ(lines(), expected);
}

#endif

}  // namespace
