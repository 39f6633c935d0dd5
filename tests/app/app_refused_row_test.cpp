// A row the database refuses to write (another program holding the write
// lock, a failing disk) in the grids that turn what is typed into what is
// stored: the editor's ingredient and nutrient grids (a total into an amount
// per serving, a unit name into its code) and the shopping list (a fraction
// into a number, a long unit cut). Real keys on the real windows; the
// database says what was stored.

#include <sqlite3.h>

#include <functional>
#include <optional>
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
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_REFUSED_ROWS
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "editor/fmUSDANutrient.h"
#include "editor_flow.h"
#include "lists/fmShop.h"
#include "shop_flow.h"
#endif

namespace {

#ifdef COOKVAULT_REFUSED_ROWS

using testing_support::WriteFault;
using testing_support::OtherProgramHoldingWrites;
using user::activate;
using user::keys;

enum class Grid { Ingredients, Nutrients, Shop };
enum class Refusal { Lock, DiskError };

constexpr int QtyCol = 2, UnitCol = 3, NameCol = 4;

class RefusedRow : public LentilSoupFlow {
 protected:
  void SetUp() override {
    LentilSoupFlow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 9 WHERE Code = " + std::to_string(recipe));
    vb::form<fmRecipe2>().subShowIngredients(recipe);
    firstLine = vb::CLng(scalar("SELECT Min(Position) FROM Details WHERE CodeRecipe = " + std::to_string(recipe)));
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  std::string firstLineWhere() const {
    return " WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + std::to_string(firstLine);
  }
  long lineCount() const { return count("Details", "CodeRecipe = " + std::to_string(recipe)); }

  // The editor opened by the toolbar on the tab of `grid`; left with Exit.
  void inEditor(Grid grid, const std::function<void(fmEditRecipe&, vb::DataGrid&)>& edit) {
    const bool nut = grid == Grid::Nutrients;
    ::inEditor(nut ? 5 : 2, [&](fmEditRecipe& e) { edit(e, nut ? e.ssItemNut : e.ssItem); });
  }

  // A list of two items, its editor in edit mode; left with Done and OK.
  void inShoppingList(const std::function<void(fmShop&)>& edit) {
    ::inShoppingList({"'leeks', 2, 'kg', 1.5, 3", "'lentils', 1, 'kg', 2, 2"}, edit);
  }

  // A unit of the recipe's language other than the first line's, whose name
  // the drop-down holds (so typing it writes nothing).
  std::string otherUnit() const {
    const std::string language = std::to_string(glngRecipeLanguage);
    const long current = vb::CLng(scalar("SELECT Unit FROM Details" + firstLineWhere()));
    for (const std::string& name : rowsOf("SELECT Name FROM Unit WHERE Language = " + language + " ORDER BY Name"))
      if (name != "<null>" && !name.empty() && name.size() <= 6 && !vb::IsNumeric(vb::Variant(name)) &&
          unitCode(name) != current)
        return name;
    return std::string();
  }
  long unitCode(const std::string& name) const {
    return vb::CLng(scalar("SELECT Code FROM Unit WHERE Language = " + std::to_string(glngRecipeLanguage) +
                           " AND Name = " + jet::sqlString(name)));
  }

  long firstLine = 0;
  user::RealModalWindows modals;
};

// ---- The row shows what was typed, and the next write stores it once ----------

struct RowCase {
  Grid grid;
  Refusal refusal;
};

std::string nameOf(const RowCase& c) {
  return std::string(c.grid == Grid::Ingredients ? "Ingredients" : c.grid == Grid::Nutrients ? "Nutrients" : "Shop") +
         (c.refusal == Refusal::Lock ? "Locked" : "DiskError");
}

class RefusedRowWrite : public RefusedRow, public ::testing::WithParamInterface<RowCase> {
 protected:
  // Refuses the grid's writes by the case's way until `release`.
  void refuse(const std::string& table) {
    if (GetParam().refusal == Refusal::Lock) {
      lock.emplace(data + "Recipes.cmc");
      ASSERT_TRUE(lock->held());
    } else {
      testing_support::failWriting(gdbRecipes, "UPDATE", table, WriteFault::DiskError);
    }
  }
  void release() {
    if (lock) lock->release();
    testing_support::clearWriteFault(gdbRecipes);
  }
  // Down on the row, refused twice (a refusal that stays): each time the
  // refusal is said, the row stays current and shows what was typed, and the
  // stored row is unchanged. Then the refusal passes and Down writes it.
  void downRefusedThenAccepted(vb::DataGrid& grid, const std::string& table,
                               const std::function<void()>& expectShownAndStoredAsBefore) {
    refuse(table);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE("refused write " + std::to_string(attempt));
      fakes.msgbox.expect(vb::vbCritical);
      keys("{Down}");
      EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
      EXPECT_EQ(grid.Row(), 0);
      EXPECT_TRUE(grid.rowChanged());
      expectShownAndStoredAsBefore();
    }
    release();
    keys("{Down}");
    EXPECT_EQ(grid.Row(), 1);
  }
  std::optional<OtherProgramHoldingWrites> lock;
};

// Fault: the refused write left the row converted for storage (4 shown as
// 0.44, the unit as its code), and the next write converted it again (4 / 9 /
// 9 stored, the unit refused as a number).
TEST_P(RefusedRowWrite, ShowsWhatWasTypedAndStoresItOnce) {
  const RowCase c = GetParam();
  SCOPED_TRACE(nameOf(c));
  if (c.grid == Grid::Shop) {
    const std::string items = "SELECT Item, Qty, Unit, Price, Total FROM Shopping ORDER BY Item";
    inShoppingList([&](fmShop& f) {
      vb::DataGrid& g = f.ssShop;
      ASSERT_EQ(g.cellDisplay(0, 1), "leeks");
      const std::vector<std::string> before = rowsOf(items);
      user::clickCell(g, 0, QtyCol);
      keys("1/2{Tab}kilogram");
      downRefusedThenAccepted(g, "Shopping", [&] {
        EXPECT_EQ(g.cellDisplay(0, QtyCol), "1/2");
        EXPECT_EQ(g.cellDisplay(0, UnitCol), "kilogr");  // the cell holds 6 characters
        EXPECT_EQ(rowsOf(items), before);
      });
    });
    EXPECT_EQ(rowsOf(items), (std::vector<std::string>{"leeks|0.5|kilogr|1.5|0.75", "lentils|1|kg|2|2"}));
    return;
  }
  const std::string line = "SELECT Qty, Unit, Name FROM Details" + firstLineWhere();
  const std::vector<std::string> before = rowsOf(line);
  std::string unit;
  inEditor(c.grid, [&](fmEditRecipe&, vb::DataGrid& g) {
    unit = otherUnit();
    ASSERT_FALSE(unit.empty());
    user::clickCell(g, 0, QtyCol);
    keys("4{Tab}" + unit);
    downRefusedThenAccepted(g, "Details", [&] {
      EXPECT_EQ(g.cellDisplay(0, QtyCol), "4");
      EXPECT_EQ(g.cellDisplay(0, UnitCol), unit);
      EXPECT_EQ(rowsOf(line), before);
    });
  });
  EXPECT_NEAR(vb::CDbl(scalar("SELECT Qty FROM Details" + firstLineWhere())), 4.0 / 9, 1e-9);
  EXPECT_EQ(vb::CLng(scalar("SELECT Unit FROM Details" + firstLineWhere())), unitCode(unit));
}

INSTANTIATE_TEST_SUITE_P(Grids, RefusedRowWrite,
                         ::testing::Values(RowCase{Grid::Ingredients, Refusal::Lock},
                                           RowCase{Grid::Ingredients, Refusal::DiskError},
                                           RowCase{Grid::Nutrients, Refusal::Lock},
                                           RowCase{Grid::Nutrients, Refusal::DiskError},
                                           RowCase{Grid::Shop, Refusal::Lock},
                                           RowCase{Grid::Shop, Refusal::DiskError}),
                         [](const auto& info) { return nameOf(info.param); });

// ---- A command on a line still unwritten -----------------------------------------

enum class Command { InsertLine, RemoveLine, LinkUsda };
enum class Cause { RefusedAmount, RefusedWrite };

struct CommandCase {
  Command command;
  Grid grid;
  Cause cause;
};

std::string nameOf(const CommandCase& c) {
  const char* command = c.command == Command::InsertLine ? "Insert" : c.command == Command::RemoveLine ? "Remove" : "Link";
  return std::string(command) + (c.grid == Grid::Ingredients ? "Ingredients" : "Nutrients") +
         (c.cause == Cause::RefusedAmount ? "AfterRefusedAmount" : "AfterRefusedWrite");
}

class CommandOnUnwrittenLine : public RefusedRow, public ::testing::WithParamInterface<CommandCase> {};

// Fault: Insert line, Remove line and the USDA link went on after the line's
// write was refused, and reread the grid: a new line typed whole vanished and
// a blank one was added. The command stops, the typed line stays on show
// (a refused amount as typed), and once its write is accepted it is stored
// (an emptied quantity as 0).
TEST_P(CommandOnUnwrittenLine, StopsAndKeepsTheTypedLine) {
  const CommandCase c = GetParam();
  SCOPED_TRACE(nameOf(c));
  const bool amount = c.cause == Cause::RefusedAmount;
  const long linesBefore = lineCount();
  std::string unit;
  inEditor(c.grid, [&](fmEditRecipe& e, vb::DataGrid& g) {
    unit = otherUnit();
    const long newLine = g.Rows();
    user::clickCell(g, newLine, QtyCol);
    keys(std::string(amount ? "abc" : "2") + "{Tab}" + unit + "{Tab}pears");
    if (amount) fakes.msgbox.expect(vb::vbExclamation, text(9601));
    else {
      testing_support::failAddingTo(gdbRecipes, "Details", WriteFault::DiskError);
      fakes.msgbox.expect(vb::vbCritical);
    }
    bool linkOpened = false;
    user::Waiting linkDialog;
    if (c.command == Command::LinkUsda) {
      linkDialog = user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        linkOpened = true;
        user::click(d.cmdCancel);
      });
    }
    vb::Toolbar& bar = c.grid == Grid::Nutrients ? e.tlbarItemNut : e.tlbarItem;
    user::clickToolbarButton(bar, c.command == Command::InsertLine   ? "InsertLine"
                                  : c.command == Command::RemoveLine ? "RemoveLine"
                                                                     : "LinkUsda");
    if (linkDialog) *linkDialog = true;
    EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
    EXPECT_FALSE(linkOpened);
    EXPECT_EQ(lineCount(), linesBefore);
    EXPECT_EQ(g.Rows(), newLine);
    EXPECT_EQ(g.Row(), newLine);
    EXPECT_EQ(g.cellDisplay(newLine, QtyCol), amount ? "abc" : "2");
    EXPECT_EQ(g.cellDisplay(newLine, UnitCol), unit);
    EXPECT_EQ(g.cellDisplay(newLine, NameCol), "pears");
    testing_support::clearWriteFault(gdbRecipes);
    if (amount) {
      user::clickCell(g, newLine, QtyCol);
      keys("{F2}{End}{Backspace}{Backspace}{Backspace}");
    }
    keys("{Up}");
  });
  EXPECT_EQ(lineCount(), linesBefore + 1);
  const std::string pears = " FROM Details WHERE CodeRecipe = " + std::to_string(recipe) + " AND Name = 'pears'";
  EXPECT_NEAR(vb::CDbl(vb::nullTo(scalar("SELECT Qty" + pears), -1.0)), amount ? 0.0 : 2.0 / 9, 1e-9);
  EXPECT_EQ(vb::CLng(scalar("SELECT Unit" + pears)), unitCode(unit));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOnUnwrittenLine,
                         ::testing::Values(CommandCase{Command::InsertLine, Grid::Ingredients, Cause::RefusedAmount},
                                           CommandCase{Command::InsertLine, Grid::Nutrients, Cause::RefusedWrite},
                                           CommandCase{Command::RemoveLine, Grid::Ingredients, Cause::RefusedWrite},
                                           CommandCase{Command::RemoveLine, Grid::Nutrients, Cause::RefusedAmount},
                                           CommandCase{Command::LinkUsda, Grid::Nutrients, Cause::RefusedAmount},
                                           CommandCase{Command::LinkUsda, Grid::Nutrients, Cause::RefusedWrite}),
                         [](const auto& info) { return nameOf(info.param); });

// Fault: Return in the shopping list, which adds an item, went on after the
// typed row's write was refused, without a word: the item was added and the
// typed row reread away. It stops, the refusal said.
TEST_F(RefusedRow, ReturnInTheShoppingListStopsOnARefusedRow) {
  const std::string items = "SELECT Item, Qty, Unit FROM Shopping ORDER BY Item";
  inShoppingList([&](fmShop& f) {
    vb::DataGrid& g = f.ssShop;
    user::clickCell(g, 0, QtyCol);
    keys("1/2{Tab}kilogram");
    testing_support::failWriting(gdbRecipes, "UPDATE", "Shopping", WriteFault::DiskError);
    fakes.msgbox.expect(vb::vbCritical);
    keys("{Return}");
    EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
    EXPECT_EQ(rowsOf(items), (std::vector<std::string>{"leeks|2|kg", "lentils|1|kg"}));
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.cellDisplay(0, QtyCol), "1/2");
    EXPECT_EQ(g.cellDisplay(0, UnitCol), "kilogr");  // the cell holds 6 characters
    testing_support::clearWriteFault(gdbRecipes);
  });
  EXPECT_EQ(rowsOf(items), (std::vector<std::string>{"leeks|0.5|kilogr", "lentils|1|kg"}));
}

// ---- An emptied quantity -------------------------------------------------------------

// Fault: a quantity cell emptied in the editor's grids stored Null, while the
// shopping list stores 0.
TEST_F(RefusedRow, AnEmptiedQuantityIsStoredAsZero) {
  for (Grid grid : {Grid::Ingredients, Grid::Nutrients}) {
    SCOPED_TRACE(grid == Grid::Ingredients ? "ingredients" : "nutrients");
    gdbRecipes.Execute("UPDATE Details SET Qty = 0.5" + firstLineWhere());
    inEditor(grid, [&](fmEditRecipe&, vb::DataGrid& g) {
      user::clickCell(g, 0, QtyCol);
      ASSERT_EQ(g.cellDisplay(0, QtyCol), "4.5");
      keys("{F2}{Backspace}{Backspace}{Backspace}{Down}");
    });
    EXPECT_EQ(rowsOf("SELECT Qty FROM Details" + firstLineWhere()), std::vector<std::string>{"0"});
  }
}

#endif

}  // namespace
