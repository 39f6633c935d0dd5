// Keys typed into the editable grids land where the user typed them: real
// key events on the real windows, the stored rows read back with SQL.

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmShop.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

using Lines = std::vector<std::string>;

// A recipe's lines as the user sees them: total quantity, unit, name.
Lines linesOf(long recipe) {
  // Details.Qty is multiplied by the recipe's PortionValue to give the total, so an expected "14"
  // is the number typed in the grid, not the stored Qty. The LEFT JOIN keeps a line without a
  // unit, which then reads "<null>". The order by Position makes index n of the result the nth
  // line.
  return rowsOf("SELECT Details.Qty * Recipe.PortionValue, Unit.Name, Details.Name FROM (Details INNER JOIN Recipe ON "
                "Details.CodeRecipe = Recipe.Code) LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE Details.CodeRecipe = " +
                std::to_string(recipe) + " ORDER BY Details.Position");
}

// Taken before and after an edit, this shows whether keys meant for one recipe changed, added or
// removed a line of another. It reads the stored columns as they are, with no conversion.
Lines otherLines(long recipe) {
  return rowsOf("SELECT CodeRecipe, Position, Qty, Unit, Name FROM Details WHERE CodeRecipe <> " + std::to_string(recipe) +
                " ORDER BY CodeRecipe, Position");
}

class GridKeys : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    ASSERT_TRUE(startProgram());
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  long choose(const std::string& name) { return chooseRecipe(name); }
  // Runs `edit` in the editor opened by the toolbar's button (`key`); the
  // editor is left with Exit.
  void inEditor(const std::string& key, const std::function<void(fmEditRecipe&)>& edit) {
    bool ran = false;
    // The handler is registered before the click below, because it has to run while that click
    // holds the editor open; `ran` then proves that the editor did open.
    user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
      ran = true;
      static_cast<QWidget*>(e.nativeWindow())->activateWindow();
      QApplication::setActiveWindow(static_cast<QWidget*>(e.nativeWindow()));
      edit(e);
      // The steps may have closed the editor themselves. A failed ASSERT in them returns only from
      // their own lambda, so the editor is still closed here and the test goes on to compare the
      // rows.
      if (e.loaded()) user::click(e.cmdSaveExit);
    });
    if (key == "NewRecipe") vb::form<fmMain>().mnuAddRecipe.click();
    else user::clickToolbarButton(recipes().tlbarDetails, key);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  }

  user::RealModalWindows modals;
};

using user::keys;

// `steps` runs inside the open editor; `change` runs after it has closed and turns the lines read
// beforehand into the expected ones. For a new recipe `change` starts from an empty list.
struct GridCase {
  const char* what;
  bool newRecipe;
  std::function<void(fmEditRecipe&)> steps;
  // The lines expected afterwards, made from the lines before.
  std::function<void(Lines&)> change;
  // Where the focus is at the end of the steps (nullptr: not checked).
  const char* focusAfter = nullptr;
};

void ingredients(fmEditRecipe& e) { user::clickTab(e.tabDetails, 2); }
// The point lies 5 pixels above the viewport's bottom edge, so this works only while the rows
// leave that strip free.
void clickBelowTheRows(vb::DataGrid& grid) {
  QTableView* t = user::widgetOf(grid)->findChild<QTableView*>();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(20, t->viewport()->height() - 5));
  user::settle();
}
// This only selects; the caller gives the remove command. The first row gets a plain click, which
// starts a new selection, and the others are added with Ctrl: {1, 3, 4} is click 1, Ctrl+click 3,
// Ctrl+click 4.
void lastHeaderAndRemove(fmEditRecipe& e, std::initializer_list<int> ctrlRows) {
  for (int r : ctrlRows) user::clickRowHeader(e.ssItem, r, r == *ctrlRows.begin() ? Qt::NoModifier : Qt::ControlModifier);
}

// The test parameter is an index into this table, so a case added here is run without further
// registration. The row numbers in the steps assume the nine lines of "Lentil soup".
const std::vector<GridCase>& gridCases() {
  static const std::vector<GridCase> cases = {
      {"typing after the tab lands in the first shown cell", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         // No cell is clicked first: the digits go wherever opening the tab left the keyboard.
         // Down leaves the line.
         keys("14{Down}");
       },
       [](Lines& l) { l[0] = "14|cup|brown lentils"; }},
      {"Shift+Tab back into the grid lands in the first shown cell of the first line", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         user::clickCell(e.ssItem, 2, 4);
         // From row 2 at most 21 shown cells remain, three for each of rows 3 to 8 and three in
         // the new line. The limit of 40 covers them and still ends the loop if the focus never
         // leaves the grid.
         for (int i = 0; i < 40 && e.ActiveControl() == &e.ssItem; ++i) keys("{Tab}");
         ASSERT_NE(e.ActiveControl(), &e.ssItem);
         keys("{BackTab}");
         ASSERT_EQ(e.ActiveControl(), &e.ssItem);
         // The grid was left from a later line, so row 0 and column 2 show that Shift+Tab does not
         // return to the last cell used.
         EXPECT_EQ(e.ssItem.Row(), 0);
         EXPECT_EQ(e.ssItem.Col(), 2);
         keys("2{Down}");
       },
       [](Lines& l) { l[0] = "2|cup|brown lentils"; }},
      {"a click below the rows enters at the first shown cell", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         // Opening the tab puts the focus in the grid, so it is moved out first; otherwise the
         // click would not be what enters it.
         keys("{BackTab}");
         ASSERT_NE(e.ActiveControl(), &e.ssItem);
         clickBelowTheRows(e.ssItem);
         ASSERT_EQ(e.ActiveControl(), &e.ssItem);
         keys("5{Down}");
       },
       [](Lines& l) { l[0] = "5|cup|brown lentils"; }},
      {"an Alt+letter no control owns leaves the cell", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         user::clickCell(e.ssItem, 0, 4);
         // Down and Up leave the line between the key presses, so a letter wrongly typed into the
         // name would be stored and show up in the comparison.
         keys("{Alt+Q}{Ctrl+K}{Down}{Up}{Alt+Q}{Tab}");
       },
       [](Lines&) {}},
      {"Return commits the cell and moves on", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         // Existing lines are rows 0 to Rows() - 1, so row Rows() is the empty line for a new
         // entry.
         user::clickCell(e.ssItem, e.ssItem.Rows(), 2);
         keys("1{Tab}piece{Tab}bay leaf{Return}3{Return}tbsp{Return}parsley{Return}");
       },
       [](Lines& l) {
         l.push_back("1|piece|bay leaf");
         l.push_back("3|tbsp|parsley");
       }},
      {"Tab from a line just added goes to the new line; from the empty one it leaves", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         user::clickCell(e.ssItem, e.ssItem.Rows(), 2);
         keys("2{Tab}clove{Tab}garlic{Tab}1{Tab}tsp{Tab}cumin{Tab}");
         EXPECT_EQ(e.ssItem.Row(), e.ssItem.Rows());
         EXPECT_EQ(e.ssItem.Col(), 2);
         // Two Tabs pass the unit and the name of the empty line and stay in the grid; the third
         // one leaves it for cmdHelp, and no blank line may be stored.
         keys("{Tab}{Tab}");
         EXPECT_EQ(e.ActiveControl(), &e.ssItem);
         keys("{Tab}");
       },
       [](Lines& l) {
         l.push_back("2|clove|garlic");
         l.push_back("1|tsp|cumin");
       },
       "cmdHelp"},
      {"Remove deletes the lines selected", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         user::clickCell(e.ssItem, 0, 4);
         lastHeaderAndRemove(e, {1, 3, 4});
         user::clickToolbarButton(e.tlbarItem, "RemoveLine");
       },
       [](Lines& l) { l.erase(l.begin() + 1), l.erase(l.begin() + 2), l.erase(l.begin() + 2); }},
      {"Delete deletes the lines selected", false,
       [](fmEditRecipe& e) {
         ingredients(e);
         user::clickRowHeader(e.ssItem, 0);
         // Shift extends the selection from row 0 to row 2, so three lines go.
         user::clickRowHeader(e.ssItem, 2, Qt::ShiftModifier);
         keys("{Del}");
       },
       [](Lines& l) { l.erase(l.begin(), l.begin() + 3); }},
      {"a new recipe entered by Tab has no empty first line", true,
       [](fmEditRecipe& e) {
         ingredients(e);
         keys("{BackTab}");
         ASSERT_NE(e.ActiveControl(), &e.ssItem);
         // The double Tab after "2" skips the unit, which is why the second line is expected as
         // "2|<null>|water". The last two Tabs walk into the next empty line, which must not be
         // stored.
         keys("{Tab}1{Tab}piece{Tab}bay leaf{Tab}2{Tab}{Tab}water{Tab}{Tab}");
       },
       [](Lines& l) { l = {"1|piece|bay leaf", "2|<null>|water"}; }},
      {"a new recipe typed after its tab", true,
       [](fmEditRecipe& e) {
         ingredients(e);
         keys("1{Tab}piece{Tab}bay leaf{Return}");
       },
       [](Lines& l) { l = {"1|piece|bay leaf"}; }},
      {"the nutrient grid: typing after its tab lands in the first shown cell", false,
       [](fmEditRecipe& e) {
         // Both grids show the same Details lines, so the expected change is the one for the
         // ingredient grid.
         user::clickTab(e.tabDetails, 5);
         keys("14{Down}{Alt+Q}{Up}");
       },
       [](Lines& l) { l[0] = "14|cup|brown lentils"; }},
  };
  return cases;
}

class IngredientGridKeys : public GridKeys, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(IngredientGridKeys, KeysAreStoredWhereTheyWereTyped) {
  const GridCase& c = gridCases()[GetParam()];
  SCOPED_TRACE(c.what);
  const long lentil = choose("Lentil soup");
  const Lines before = c.newRecipe ? Lines() : linesOf(lentil);
  if (!c.newRecipe) {
    ASSERT_EQ(before.size(), 9u);
  }
  long edited = 0;
  Lines others;
  inEditor(c.newRecipe ? "NewRecipe" : "ModifyItem", [&](fmEditRecipe& e) {
    // A new recipe has its code only once the editor is open, so the code and the other recipes'
    // lines are read here, before any key is typed.
    edited = glngCurrentRecipeCode;
    others = otherLines(edited);
    c.steps(e);
    // The focus has to be read before inEditor closes the window.
    if (c.focusAfter) {
      EXPECT_EQ(e.ActiveControl() ? e.ActiveControl()->Name() : "-", c.focusAfter);
    }
  });
  Lines expected = before;
  c.change(expected);
  EXPECT_EQ(linesOf(edited), expected);
  EXPECT_EQ(otherLines(edited), others);
}

INSTANTIATE_TEST_SUITE_P(Cases, IngredientGridKeys, ::testing::Range<std::size_t>(0, gridCases().size()));


#ifdef COOKVAULT_APP_HAS_LISTS

// In edit mode the item's list code is a hidden column: keys typed after
// Shift+Tab into the grid go to the item's name, and it stays in its list.
TEST_F(GridKeys, TheShoppingListEditorKeepsItsItemsInTheirList) {
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (1, 'Market', '2026-05-01')");
  // The second list has code 14, the number typed below. If the keys reached the hidden code
  // column, the item would move to this list; the expected "1|14|2|kg" has 14 as the item's name
  // and code 1 unchanged.
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (14, 'Other', '2026-04-01')");
  gdbRecipes.Execute("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, 'leeks', 2, 'kg', 1.5, 3)");
  vb::form<fmMain>().mnuShoppingList.click();
  ASSERT_TRUE(gblnShopPanel);
  // The shop rows were inserted through SQL, so the list is read again before a row is chosen.
  recipes().dataShopList.Refresh();
  recipes().sscmbShopList.chooseRow(0);
  bool ran = false;
  auto edit = [&](fmShop& f) {
    // The same button starts and ends edit mode, hence the second click after the keys.
    user::click(f.cmdModify);
    ASSERT_TRUE(f.editMode());
    keys("{BackTab}");
    ASSERT_EQ(f.ActiveControl(), &f.ssShop);
    keys("14{Down}{Alt+Q}{Up}");
    user::click(f.cmdModify);
  };
  user::whenModal<fmShop>([&](fmShop& f) {
    ran = true;
    QApplication::setActiveWindow(static_cast<QWidget*>(f.nativeWindow()));
    edit(f);
    user::click(f.cmdOK);
  });
  user::clickToolbarButton(recipes().tlbarShop, "ShowShop");
  EXPECT_TRUE(ran);
  EXPECT_EQ(rowsOf("SELECT Code, Item, Qty, Unit FROM Shopping"), Lines{"1|14|2|kg"});
}

#endif

// The wanted-ingredients grid takes typing at once. Close hides the window;
// Close is not the window's Cancel button, so Escape leaves it open.
TEST_F(GridKeys, TheSearchWindowsIngredientGridTakesTypingAtOnce) {
  user::clickToolbarButton(recipes().tlbarDetails, "Search");
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fmSearch& s = vb::form<fmSearch>();
  QApplication::setActiveWindow(static_cast<QWidget*>(s.nativeWindow()));
  user::clickTab(s.tbsSearch, 4);
  user::click(s.ChkWanted);
  ASSERT_TRUE(s.ssIngr.Visible());
  // Tab from the check box enters the grid, with no cell clicked, so the typing below depends on
  // the grid's own choice of cell.
  keys("{Tab}");
  ASSERT_EQ(s.ActiveControl(), &s.ssIngr);
  // Return runs the search from inside the cell: the word stays as the grid's only row, the recipe
  // list shrinks to one match and the focus does not move.
  keys("basil{Return}");
  EXPECT_EQ(s.ssIngr.Rows(), 1);
  EXPECT_EQ(s.ssIngr.cellDisplay(0, 0), "basil");
  EXPECT_EQ(recipes().ssList.Rows(), 1);
  EXPECT_EQ(s.ActiveControl(), &s.ssIngr);
  keys("{Escape}");
  EXPECT_TRUE(vb::isLoaded<fmSearch>() && s.Visible());
  user::click(s.cmdExit);
  // Either outcome passes, unloaded or only hidden; isLoaded is tested first so that the window is
  // not asked for its visibility once it is gone.
  EXPECT_FALSE(vb::isLoaded<fmSearch>() && s.Visible());
}

#endif

}  // namespace

// The editor opens with the keyboard in the recipe's name, selected: a name
// typed at once is the recipe's, not keys lost on the tab strip nor put
// before "New recipe".
TEST_F(GridKeys, TheEditorOpensWithTheKeyboardInTheRecipeName) {
  long made = 0;
  inEditor("NewRecipe", [&](fmEditRecipe& e) {
    // The code is kept while the editor is open, to find the new recipe by it afterwards rather
    // than by the name under test.
    made = glngCurrentRecipeCode;
    EXPECT_EQ(e.ActiveControl(), &e.txRecipeName);
    keys("Keyboard stew{Tab}");
  });
  EXPECT_EQ(rowsOf("SELECT Name FROM Recipe WHERE Code = " + std::to_string(made)), Lines{"Keyboard stew"});
}
