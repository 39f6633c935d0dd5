// Pictures of the window on the starter database, for a look at the layout.

#include <cstdlib>
#include <filesystem>

#include "browser/toolbar_icons.h"
#include "data/connection.h"
#include "platform/forms/render.h"
#include "recipe_window_env.h"

namespace fs = std::filesystem;
using browser_test::RecipeWindow;

// Swaps the small test database for a copy of the starter database, so the pictures show real
// recipes while the built files stay untouched.
class RecipeScreens : public RecipeWindow {
 protected:
  void SetUp() override {
    RecipeWindow::SetUp();
    // COOKVAULT_BUILD_DIR must be set: the resources are read from below it and the pictures are
    // written to its screens folder.
    build = std::getenv("COOKVAULT_BUILD_DIR");
    const fs::path resources = build / "resources";
    // The skip leaves SetUp here, so nothing below runs; TearDown still does.
    if (!fs::exists(resources / "Recipes.cmc") || !fs::exists(resources / "Cvs_Nut.mdb")) {
      GTEST_SKIP() << "the starter database is not built";
    }
    // The base class has this folder's database open, so it is closed before the file is
    // overwritten and opened again from the same path below.
    gdbRecipes.Close();
    fs::copy_file(resources / "Recipes.cmc", folder / "Recipes.cmc", fs::copy_options::overwrite_existing);
    fs::copy_file(resources / "Cvs_Nut.mdb", folder / "Cvs_Nut.mdb", fs::copy_options::overwrite_existing);
    for (const auto& photo : fs::directory_iterator(resources / "Photos"))
      fs::copy_file(photo.path(), folder / "Photos" / photo.path().filename(), fs::copy_options::overwrite_existing);
    gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
    // Linking needs the newly opened database, with the nutrient file already copied beside it.
    gblnNutrientDB = fctLinkNutrientTables();
    browser::setToolbarIconFolder((resources / "icons").string());
    gintQuantityDisplay = 1;
    // Puts two recipes in the basket so that it is not empty in the pictures.
    gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes WHERE Name = 'Guacamole' OR Name = 'Lentil soup'");
  }
  void TearDown() override {
    // The icon folder is a setting outside the fixture and would otherwise carry over into later
    // tests.
    browser::setToolbarIconFolder("");
    RecipeWindow::TearDown();
  }
  // Shows the first recipe that has a picture and a procedure.
  fmRecipe2& openOnPictureRecipe() {
    fmRecipe2& f = open(15000, 9600);
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Code FROM Recipe WHERE Picture Is Not Null AND Note Is Not Null ORDER BY Name", jet::dbOpenSnapshot);
    // Kept as text because it is compared with what the grid displays in column 0. With no
    // matching recipe the code is empty.
    const std::string code = rs.Eof() ? "" : vb::CStr(rs.Fields(0).Value());
    rs.Close();
    for (long row = 0; row < f.ssList.Rows(); ++row)
      if (f.ssList.cellDisplay(row, 0) == code) f.ssList.clickRow(row);
    // Lets the work queued by the row click finish before a picture is taken.
    vb::DoEvents();
    return f;
  }
  std::string screen(const std::string& name) { return (build / "screens" / name).string(); }

  fs::path build;
};

TEST_F(RecipeScreens, Procedure) {
  fmRecipe2& f = openOnPictureRecipe();
  EXPECT_EQ(f.imgView.Tag(), "Yes");
  EXPECT_TRUE(vb::renderToPng(f, screen("fmRecipe2.png")));
}

TEST_F(RecipeScreens, NutritionFacts) {
  fmRecipe2& f = openOnPictureRecipe();
  f.tabProcNutr.clickTab(2);
  vb::DoEvents();
  EXPECT_TRUE(vb::renderToPng(f, screen("fmRecipe2-nutrients.png")));
}

TEST_F(RecipeScreens, ShoppingPanel) {
  insert("Shop", {{"Code", 11L}, {"Name", "Weekend"}, {"Date", vb::Variant::date(45000)}});
  for (const char* item : {"eggs", "milk", "flour"})
    insert("Shopping", {{"Code", 11L}, {"Item", item}, {"Qty", 1.0}, {"Unit", ""}, {"Price", 0.0}, {"Total", 0.0}});
  // Set before the window opens, so that it comes up with the panel showing and the list above
  // already stored.
  gblnShopPanel = true;
  fmRecipe2& f = openOnPictureRecipe();
  EXPECT_TRUE(f.fraShop.Visible());
  EXPECT_TRUE(vb::renderToPng(f, screen("fmRecipe2-shopping.png")));
}
