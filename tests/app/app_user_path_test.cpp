// The recipe window and the editor driven through their widgets, as a user
// does: mouse clicks on grid cells, row headers, tabs and toolbar buttons,
// typed keys, modal windows ended through their own buttons. Each flow
// checks the database afterwards: the recipe that changed, and no other.

#include "app_env.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#include "editor/fmPicture.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

class UserPath : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    ASSERT_TRUE(startProgram());
    before = snapshot();
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  long codeOf(const std::string& name) {
    return vb::CLng(scalar("SELECT Code FROM Recipe WHERE Name = " + quoted(name)));
  }
  static std::string quoted(const std::string& s) { return "'" + s + "'"; }
  // The display row of a recipe in a list grid.
  static long rowOf(vb::DataGrid& grid, const std::string& name) {
    for (long r = 0; r < grid.Rows(); ++r)
      if (grid.cellDisplay(r, 1) == name) return r;
    ADD_FAILURE() << name << " is not in " << grid.Name();
    return 0;
  }
  // The user clicks the recipe in the list.
  long choose(const std::string& name) {
    user::clickCell(recipes().ssList, rowOf(recipes().ssList, name), 1);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), name);
    return codeOf(name);
  }
  // Every recipe's columns as one text per recipe.
  std::map<long, std::string> snapshot() {
    std::map<long, std::string> rows;
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Picture, SourceNum, PreparationTime, "
        "CookingTime FROM Recipe",
        jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int i = 1; i < 10; ++i) row += (rs.Fields(i).Value().isNull() ? "<null>" : vb::CStr(rs.Fields(i).Value())) + "|";
      rows[vb::CLng(rs.Fields(0).Value())] = row;
    }
    return rows;
  }
  // No recipe but `changed` differs from the start of the test.
  void expectOnlyChanged(long changed) {
    const auto now = snapshot();
    for (const auto& [code, row] : before) {
      if (code == changed) continue;
      auto it = now.find(code);
      EXPECT_TRUE(it != now.end() && it->second == row) << "recipe " << code << " changed: " << row << " -> "
                                                        << (it == now.end() ? "gone" : it->second);
    }
  }
  std::string column(long code, const std::string& name) {
    const vb::Variant v = scalar("SELECT " + name + " FROM Recipe WHERE Code = " + std::to_string(code));
    return v.isNull() ? "<null>" : vb::CStr(v);
  }
  // Opens the editor with the toolbar's Modify button; `edit` runs inside
  // it and must close it.
  void modify(std::function<void(fmEditRecipe&)> edit) {
    bool ran = false;
    user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
      ran = true;
      edit(e);
    });
    user::clickToolbarButton(recipes().tlbarDetails, "ModifyItem");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  }
  // The picture chooser: picks `file` from the folder shown, then OK.
  static void choosePicture(fmEditRecipe& e, const std::string& folder, const std::string& file) {
    user::whenModal<fmPicture>([&](fmPicture& p) {
      if (!folder.empty()) p.Dir1.setPath(folder);
      int index = -1;
      for (int i = 0; i < p.fileMDB.ListCount(); ++i)
        if (p.fileMDB.List(i) == file) index = i;
      ASSERT_GE(index, 0) << file;
      user::clickListItem(p.fileMDB, index);
      user::click(p.cmdOK);
    });
    user::click(e.cmdPictureName);
  }

  user::RealModalWindows modals;
  std::map<long, std::string> before;
};

// Fault: after the picture chooser the editor wrote into the first recipe
// of the list, and the recipe window switched to it.
TEST_F(UserPath, TheEditorWritesOnlyIntoTheRecipeItWasOpenedFor) {
  const long lentil = choose("Lentil soup");
  modify([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 4);
    choosePicture(e, "", "crepes.png");
    user::clickTab(e.tabDetails, 1);
    user::click(e.txPreparationTime);
    user::key(Qt::Key_A, Qt::ControlModifier);
    user::type("77 min");
    user::key(Qt::Key_Return);
    EXPECT_EQ(glngCurrentRecipeCode, lentil);
    EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");
    user::click(e.cmdCancel);
  });
  EXPECT_EQ(column(lentil, "PreparationTime"), "77 min");
  EXPECT_EQ(column(lentil, "Picture"), "crepes.png");
  EXPECT_EQ(column(lentil, "Name"), "Lentil soup");
  expectOnlyChanged(lentil);
  EXPECT_EQ(glngCurrentRecipeCode, lentil);
  EXPECT_EQ(recipes().lbRecipeName.Caption(), "Lentil soup");
  EXPECT_EQ(recipes().ssList.cellDisplay(recipes().ssList.Row(), 1), "Lentil soup");
}

#endif

}  // namespace
