// The editor's Insert line on a database that refuses the write (full or
// failing disk): the toolbar button clicked on a line of either line grid,
// what the user is told and what the database and the grid keep.

#include <string>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/jet/error.h"
#include "platform/vb/convert.h"
#include "support/write_fault.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#define COOKVAULT_LINE_INSERT
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#endif

namespace {

#ifdef COOKVAULT_LINE_INSERT

using testing_support::WriteFault;

struct Refusal {
  bool nutrientGrid;
  // The statement the database refuses: the shift of the lines below
  // ("UPDATE") or the new line itself ("INSERT").
  const char* statement;
  WriteFault fault;
};

class RefusedNewLine : public LentilSoupFlow, public ::testing::WithParamInterface<Refusal> {
 protected:
  std::vector<std::string> lines() {
    return rowsOf("SELECT Position, Name FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                  " ORDER BY Position");
  }
  user::RealModalWindows modals;
};

// Faults: a refused shift of the lines below returned without a word; a
// refused new line left the lines below shifted by one; and a refused line
// left the grid empty. The refusal is said, every line keeps its place and
// the grid shows the lines again; once the disk takes writes again, Insert
// line works on the same grid.
TEST_P(RefusedNewLine, IsSaidAndTheLinesKeepTheirPlaces) {
  const Refusal r = GetParam();
  const std::vector<std::string> before = lines();
  ASSERT_GE(before.size(), 3u);
  bool ran = false;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    ran = true;
    user::activate(e);
    user::clickTab(e.tabDetails, r.nutrientGrid ? 5 : 2);
    vb::DataGrid& grid = r.nutrientGrid ? e.ssItemNut : e.ssItem;
    vb::Toolbar& bar = r.nutrientGrid ? e.tlbarItemNut : e.tlbarItem;
    user::clickCell(grid, 1, 4);
    const std::string second = grid.cellDisplay(1, 4);

    testing_support::failWriting(gdbRecipes, r.statement, "Details", r.fault);
    fakes.msgbox.expect(vb::vbCritical);
    user::clickToolbarButton(bar, "InsertLine");
    testing_support::clearWriteFault(gdbRecipes);
    EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(grid.Rows(), static_cast<long>(before.size()));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.cellDisplay(1, 4), second);

    user::clickToolbarButton(bar, "InsertLine");
    EXPECT_EQ(lines().size(), before.size() + 1);
    EXPECT_EQ(grid.Rows(), static_cast<long>(before.size() + 1));
    EXPECT_EQ(grid.cellDisplay(2, 4), second);
    user::click(e.cmdSaveExit);
  });
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "ModifyItem");
  EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Faults, RefusedNewLine,
                         ::testing::Values(Refusal{false, "UPDATE", WriteFault::DiskFull},
                                           Refusal{false, "INSERT", WriteFault::DiskFull},
                                           Refusal{true, "UPDATE", WriteFault::DiskError},
                                           Refusal{true, "INSERT", WriteFault::DiskError}),
                         [](const auto& info) {
                           return std::string(info.param.nutrientGrid ? "Nutrient" : "Ingredient") + "Grid" +
                                  (std::string(info.param.statement) == "UPDATE" ? "Shift" : "NewLine") +
                                  (info.param.fault == WriteFault::DiskFull ? "DiskFull" : "DiskError");
                         });

#endif

}  // namespace
