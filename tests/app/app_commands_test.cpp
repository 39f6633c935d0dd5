// Toolbar buttons and menu commands act on what was typed: a toolbar button
// or a menu item takes no focus, yet the box the user typed in is left
// before the command runs (its write and checks), a refusal stops the
// command with its message, and the box keeps the focus.

#include <sqlite3.h>

#include <QItemSelectionModel>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "support/write_fault.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#define COOKVAULT_COMMAND_WINDOWS
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "editor_flow.h"
#endif

namespace {

#ifdef COOKVAULT_COMMAND_WINDOWS

using testing_support::WriteFault;

// The commands of the recipe window that act on the recipe on show, each
// as the user gives it: a click on its tool button, or the menu opened and
// the item clicked.
enum class Command { NextButton, NextMenu, PreviousButton, PreviousMenu, EditButton, AddToBasket, PrintMenu };

const char* nameOf(Command c) {
  switch (c) {
    case Command::NextButton: return "NextButton";
    case Command::NextMenu: return "NextMenu";
    case Command::PreviousButton: return "PreviousButton";
    case Command::PreviousMenu: return "PreviousMenu";
    case Command::EditButton: return "EditRecipeButton";
    case Command::AddToBasket: return "AddToBasketButton";
    case Command::PrintMenu: return "PrintMenu";
  }
  return "?";
}

class Commands : public AppFlow, public ::testing::WithParamInterface<Command> {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    ASSERT_TRUE(startProgram());
    user::activate(vb::form<fmMain>());
    // The second recipe of the list, so that both steps move.
    user::clickCell(recipes().ssList, 1, 1);
    first = glngCurrentRecipeCode;
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  fmMain& main() { return vb::form<fmMain>(); }
  // Typed over what the servings box shows; not left.
  void typeServings(const std::string& servings) {
    user::click(recipes().txPortionV);
    user::keys("{Ctrl+A}" + servings);
  }
  double storedServings(long code) {
    return vb::CDbl(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(code)));
  }
  bool inBasket(long code) { return vb::CBool(scalar("SELECT Selected FROM Recipe WHERE Code = " + std::to_string(code))); }
  // The recipes the list shows highlighted.
  std::vector<long> highlighted() {
    vb::DataGrid& list = recipes().ssList;
    auto* table = user::widgetOf(list)->findChild<QTableView*>();
    std::vector<long> codes;
    for (const QModelIndex& i : table->selectionModel()->selectedRows())
      codes.push_back(vb::CLng(vb::Variant(list.cellDisplay(i.row(), 0))));
    return codes;
  }
  void run(Command c) {
    fmRecipe2& r = recipes();
    switch (c) {
      case Command::NextButton: user::clickToolbarButton(r.tlbarDetails, "NextRecipe"); break;
      case Command::NextMenu: user::chooseMenu(main().mnuNextRecipe); break;
      case Command::PreviousButton: user::clickToolbarButton(r.tlbarDetails, "PreviousRecipe"); break;
      case Command::PreviousMenu: user::chooseMenu(main().mnuPreviousRecipe); break;
      case Command::EditButton: user::clickToolbarButton(r.tlbarDetails, "ModifyItem"); break;
      case Command::AddToBasket: user::clickToolbarButton(r.tlbBasket, "AddToBasket"); break;
      case Command::PrintMenu: user::chooseMenu(main().mnuPrint); break;
    }
    user::settle();
  }
  long first = 0;
};

std::string nameOfParam(const ::testing::TestParamInfo<Command>& info) { return nameOf(info.param); }

class TypedServings : public Commands {};

// Fault: Next, Previous, Edit recipe and the basket's add button dropped a
// value typed into the servings box, and after a step the list's highlight
// stayed on the old recipe. The value is stored before the command runs,
// the highlight goes with the step, and the box keeps the focus: a second
// command, or a click elsewhere, writes nothing (the disk refusing it now
// says nothing), and the user types on.
TEST_P(TypedServings, GoWithTheCommandAndTheBoxKeepsTheFocus) {
  const Command c = GetParam();
  fmRecipe2& r = recipes();
  typeServings("7");
  std::string editorShowed;
  if (c == Command::EditButton)
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
      editorShowed = e.txServe.Text();
      user::click(e.cmdSaveExit);
    });
  run(c);
  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(storedServings(first), 7);
  const bool steps = c != Command::EditButton && c != Command::AddToBasket;
  EXPECT_EQ(glngCurrentRecipeCode != first, steps);
  if (c == Command::EditButton) {
    EXPECT_EQ(editorShowed, "7");
  }
  if (c == Command::AddToBasket) {
    EXPECT_TRUE(inBasket(first));
  }
  if (steps) {
    EXPECT_EQ(highlighted(), std::vector<long>{glngCurrentRecipeCode});
  }
  EXPECT_EQ(r.ActiveControl(), &r.txPortionV);

  const long shown = glngCurrentRecipeCode;
  const double itsServings = storedServings(shown);
  testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", WriteFault::DiskError);
  user::clickToolbarButton(r.tlbarDetails, "NextRecipe");
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_NE(glngCurrentRecipeCode, shown);
  EXPECT_EQ(storedServings(shown), itsServings);

  const long next = glngCurrentRecipeCode;
  user::keys("{Ctrl+A}3");
  user::chooseMenu(main().mnuNextRecipe);
  EXPECT_EQ(storedServings(next), 3);
  EXPECT_EQ(highlighted(), std::vector<long>{glngCurrentRecipeCode});

  // Nor does a click elsewhere write what the command put in the box.
  testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", WriteFault::DiskError);
  user::clickCell(r.ssList, 0, 1);
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_EQ(r.ActiveControl(), &r.ssList);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, TypedServings,
                         ::testing::Values(Command::NextButton, Command::NextMenu, Command::PreviousButton,
                                           Command::PreviousMenu, Command::EditButton, Command::AddToBasket),
                         nameOfParam);

class RefusedServings : public Commands {};

// The disk refuses the typed servings: the user is told, the command does
// not run (no step, no editor, no print dialog, the basket unchanged), and
// the box keeps the typed value and the focus; once the disk takes writes
// again, the next command stores it.
TEST_P(RefusedServings, StopTheCommandWithTheirMessage) {
  const Command c = GetParam();
  fmRecipe2& r = recipes();
  const double before = storedServings(first);
  const bool wasInBasket = inBasket(first);
  typeServings("7");
  testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbCritical);
  run(c);  // an editor or a print dialog that opened fails the test: none is scripted
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
  EXPECT_EQ(glngCurrentRecipeCode, first);
  EXPECT_EQ(storedServings(first), before);
  EXPECT_EQ(inBasket(first), wasInBasket);
  EXPECT_EQ(r.txPortionV.Text(), "7");
  EXPECT_EQ(r.ActiveControl(), &r.txPortionV);

  user::clickToolbarButton(r.tlbarDetails, "NextRecipe");
  EXPECT_EQ(storedServings(first), 7);
  EXPECT_NE(glngCurrentRecipeCode, first);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, RefusedServings,
                         ::testing::Values(Command::NextButton, Command::NextMenu, Command::EditButton,
                                           Command::AddToBasket, Command::PrintMenu),
                         nameOfParam);

class ServingsAndMeasures : public Commands {};

// Fault: the servings were stored and the linked numbers of measures then
// refused, so the recipe kept the new servings with the old measures. Both
// go or neither does; the next command stores both, the measures rescaled
// once.
TEST_F(ServingsAndMeasures, ChangeTogether) {
  fmRecipe2& r = recipes();
  const std::string measures =
      "SELECT Sum(QtyW) FROM Details WHERE QtyW Is Not Null AND CodeRecipe = " + std::to_string(first);
  const double servings = storedServings(first);
  const double before = vb::CDbl(scalar(measures));
  ASSERT_GT(before, 0) << "the recipe has no linked measures";
  typeServings(vb::CStr(vb::Variant(servings * 2)));
  testing_support::failWriting(gdbRecipes, "UPDATE", "Details", WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbCritical);
  run(Command::NextButton);
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
  EXPECT_EQ(glngCurrentRecipeCode, first);
  EXPECT_EQ(storedServings(first), servings);
  EXPECT_DOUBLE_EQ(vb::CDbl(scalar(measures)), before);

  run(Command::NextButton);
  EXPECT_NE(glngCurrentRecipeCode, first);
  EXPECT_EQ(storedServings(first), servings * 2);
  EXPECT_DOUBLE_EQ(vb::CDbl(scalar(measures)), before * 2);
  EXPECT_EQ(r.ActiveControl(), &r.txPortionV);
}

class ShopCommands : public Commands {};

// The shopping panel's add button takes the recipe at the servings typed
// into the box, not at those stored before.
TEST_F(ShopCommands, AddToShopTakesTheTypedServings) {
  const std::string recipe = std::to_string(first);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + recipe);
  gdbRecipes.Execute("DELETE FROM Shopping");
  gdbRecipes.Execute("DELETE FROM Shop");
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (11, 'Market', '2026-05-01')");
  fmRecipe2& r = recipes();
  r.subShowIngredients(first);
  user::clickToolbarButton(r.tlbarDetails, "Shopping");
  r.dataShopList.Refresh();
  r.sscmbShopList.chooseRow(0);
  typeServings("7");
  fakes.msgbox.expect(vb::vbOKOnly);  // the lines added
  user::clickToolbarButton(r.tlbarShop, "AddToShop");
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_EQ(storedServings(first), 7);
  const double perServing = vb::CDbl(scalar("SELECT SUM(Details.Qty) FROM Details INNER JOIN Unit ON Unit.Code = "
                                            "Details.Unit WHERE Details.CodeRecipe = " + recipe));
  ASSERT_GT(perServing, 0);
  EXPECT_NEAR(vb::CDbl(scalar("SELECT SUM(Qty) FROM Shopping")), perServing * 7, 1e-6);
  EXPECT_EQ(r.ActiveControl(), &r.txPortionV);
}

class LockedServings : public Commands {};

// Another program holds the database's write lock: Next says so and stays on
// the recipe, the typed value kept; once the lock is gone, Next stores it.
TEST_F(LockedServings, StopNextUntilTheLockIsGone) {
  fmRecipe2& r = recipes();
  typeServings("7");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "Recipes.cmc").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  fakes.msgbox.expect(vb::vbCritical);
  user::clickToolbarButton(r.tlbarDetails, "NextRecipe");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(fakes.msgbox.done()) << "the lock was not said";
  EXPECT_EQ(glngCurrentRecipeCode, first);
  EXPECT_EQ(r.txPortionV.Text(), "7");
  user::clickToolbarButton(r.tlbarDetails, "NextRecipe");
  EXPECT_EQ(storedServings(first), 7);
  EXPECT_NE(glngCurrentRecipeCode, first);
}

// ---- The editor's line toolbars ------------------------------------------------

class EditorLineCommands : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    ASSERT_TRUE(startProgram());
    recipe = glngCurrentRecipeCode;
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
    vb::form<fmRecipe2>().subShowIngredients(recipe);
  }
  long lines() { return count("Details", "CodeRecipe = " + std::to_string(recipe)); }
  double firstQty() {
    return vb::CDbl(scalar("SELECT Qty FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                           " ORDER BY Position"));
  }
  // The editor on the recipe, on its tab `tab` (2: the ingredient grid).
  void inEditor(const std::function<void(fmEditRecipe&)>& act, int tab = 2) { ::inEditor(tab, act); }
  long recipe = 0;
  user::RealModalWindows modals;
};

// Fault: with an amount the grid refuses still in the grid, Insert line and
// Remove line went on and read the grid again: the typed line was dropped
// and a new one came. On either line grid they stop with the refusal's
// message and the lines stay; a line typed right is stored once, per
// serving, before the new line comes.
class EditorLineGrids : public EditorLineCommands, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorLineGrids, StopWhileTheTypedAmountIsRefused) {
  const bool nutrients = GetParam();
  if (nutrients && !starter) GTEST_SKIP() << "needs the nutrient database";
  const long before = lines();
  const std::string where = " WHERE CodeRecipe = " + std::to_string(recipe);
  const vb::Variant name = scalar("SELECT Name FROM Details" + where + " ORDER BY Position");
  const double qty = vb::CDbl(scalar("SELECT Qty FROM Details" + where + " ORDER BY Position"));
  inEditor(
      [&](fmEditRecipe& e) {
        vb::DataGrid& grid = nutrients ? e.ssItemNut : e.ssItem;
        vb::Toolbar& bar = nutrients ? e.tlbarItemNut : e.tlbarItem;
        for (const char* key : {"InsertLine", "RemoveLine"}) {
          SCOPED_TRACE(key);
          user::clickCell(grid, 0, 2);
          user::type("abc");
          fakes.msgbox.expect(vb::vbExclamation, text(9601));
          user::clickToolbarButton(bar, key);
          EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
          fakes.msgbox.clear();
          EXPECT_EQ(lines(), before);
          EXPECT_DOUBLE_EQ(vb::CDbl(scalar("SELECT Qty FROM Details" + where + " ORDER BY Position")), qty);
          EXPECT_EQ(e.ActiveControl(), &grid);
        }
        user::clickCell(grid, 0, 2);
        user::type("6");
        user::clickToolbarButton(bar, "InsertLine");
        EXPECT_EQ(lines(), before + 1);
      },
      nutrients ? 5 : 2);
  EXPECT_DOUBLE_EQ(vb::CDbl(scalar("SELECT Qty FROM Details" + where + " AND Name = " + jet::sqlString(vb::CStr(name)))),
                   1.5);
}

INSTANTIATE_TEST_SUITE_P(BothGrids, EditorLineGrids, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Nutrients" : "Ingredients"); });

// An emptied recipe name is refused when it is left, with its message;
// Ctrl+Tab says so and still shows the ingredients, the name box keeping the
// focus.
// Insert line stops there and says why: no line comes and no name is written.
TEST_F(EditorLineCommands, AnEmptiedNameStopsThem) {
  const long before = lines();
  auto storedName = [&] { return vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = " + std::to_string(recipe))); };
  const std::string name = storedName();
  inEditor(
      [&](fmEditRecipe& e) {
        user::click(e.txRecipeName);
        fakes.msgbox.expect(vb::vbExclamation, text(1322));
        user::keys("{Ctrl+A}{Backspace}{Ctrl+Tab}");
        EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
        ASSERT_EQ(e.tabDetails.SelectedItem().Index(), 2);
        ASSERT_EQ(e.ActiveControl(), &e.txRecipeName);
        fakes.msgbox.expect(vb::vbExclamation, text(1322));
        user::clickToolbarButton(e.tlbarItem, "InsertLine");
        EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(storedName(), name);
        user::type("Renamed");
        user::clickToolbarButton(e.tlbarItem, "InsertLine");
        EXPECT_EQ(lines(), before + 1);
      },
      1);
  EXPECT_EQ(storedName(), "Renamed");
}

#endif

}  // namespace
