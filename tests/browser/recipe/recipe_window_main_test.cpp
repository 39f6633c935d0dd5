// The recipe window inside the main window: start-up shows it, the Recipe
// menu follows the search window, closing the database closes it.

#include "browser/fmRecipe2.h"
#include "browser/recipe_browser_hooks.h"
#include "data/globals.h"
#include "shell/fmMain.h"
#include "shell_env.h"

namespace {

// Runs the whole program, with the real recipe window attached to the main window through the
// hooks. They are set before a test calls startProgram, because start-up is what shows the window.
class RecipeWindowInMain : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setRecipeWindowHooks(&recipeBrowserHooks());
  }
};

TEST_F(RecipeWindowInMain, StartUpShowsTheWindowAndTheMenuFollowsTheSearch) {
  makeRecipes(schema::Version::V200);
  startProgram();
  ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
  fmRecipe2& f = vb::form<fmRecipe2>();
  fmMain& m = vb::form<fmMain>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.ssList.Rows(), 3);
  EXPECT_EQ(f.WindowState(), vb::vbMaximized);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), "3" + text(1289) + "/ 0" + text(1290));

  // The flag is set directly, without a search window; subToolBarControl reads it and passes the
  // result on to the main window's menu. Adding is barred during a search while moving to the next
  // recipe stays possible.
  gblnSearchOpen = true;
  f.subToolBarControl();
  EXPECT_FALSE(m.mnuAddRecipe.Enabled());
  EXPECT_TRUE(m.mnuNextRecipe.Enabled());
  gblnSearchOpen = false;
  f.subToolBarControl();
  EXPECT_TRUE(m.mnuAddRecipe.Enabled());

  m.mnuShoppingList.click();
  EXPECT_TRUE(gblnShopPanel);
  // The caption follows the panel: text 1541 while it is open, 1540 once the second click has
  // closed it.
  EXPECT_EQ(m.mnuShoppingList.Caption(), text(1541));
  m.mnuShoppingList.click();
  EXPECT_EQ(m.mnuShoppingList.Caption(), text(1540));
  screenshot(m, "fmRecipe2-in-main");
  m.mnudbClose.click();
  EXPECT_FALSE(vb::isLoaded<fmRecipe2>());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
}

}  // namespace
