// Loading the window and showing one recipe.

#include "recipe_window_env.h"
#include "nutrient_db.h"
#include "shell/recipe_window_hooks.h"
#include "data/list_queries.h"
#include "data/texts.h"

using browser_test::RecipeWindow;

namespace {
const std::string P = "\xC2\xB6";
}

class RecipeDisplay : public RecipeWindow {};

// The codes run against the alphabet so that order by name and order by code cannot be confused:
// the first recipe shown is 12. The counts follow the lists, so the recipe without a category is
// not counted although it is in the table.
TEST_F(RecipeDisplay, LoadReadsListAndBasketAndShowsTheFirstRecipeByName) {
  addRecipe(11, "Soup", 2);
  addRecipe(12, "Apple pie", 8, vb::Variant::null(), vb::Variant::null(), true);
  addRecipe(13, "Bread");
  // A recipe whose category is missing is in neither list.
  addRecipe(14, "Lost");
  gdbRecipes.Execute("UPDATE Recipe SET Category = 999 WHERE Code = 14");
  fmRecipe2& f = open();
  EXPECT_EQ(listNames(f.ssList), (std::vector<std::string>{"Apple pie", "Bread", "Soup"}));
  EXPECT_EQ(listNames(f.ssBasket), (std::vector<std::string>{"Apple pie"}));
  EXPECT_EQ(glngListCount, 3);
  EXPECT_EQ(glngBasketCount, 1);
  EXPECT_EQ(status.status, "3 recipes / 1 in basket");
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(f.lbRecipeName.Caption(), "Apple pie");
  EXPECT_EQ(f.txPortionV.Text(), "8");
  EXPECT_EQ(f.ssList.Caption(), "&Recipes");
  EXPECT_EQ(f.ssBasket.Caption(), "&Basket");
}

TEST_F(RecipeDisplay, EmptyDatabaseGivesEmptyGridsAndZeroCounts) {
  // The shop code is global and would otherwise point to a list of another database. Loading has
  // to set it back to 0.
  glngShopCode = 77;  // from a database opened before
  fmRecipe2& f = open();
  EXPECT_EQ(f.ssList.Rows(), 0);
  EXPECT_EQ(f.ssBasket.Rows(), 0);
  EXPECT_EQ(glngCurrentRecipeCode, 0);
  EXPECT_EQ(status.status, "0 recipes / 0 in basket");
  EXPECT_EQ(f.lbRecipeName.Caption(), "");
  EXPECT_EQ(glngShopCode, 0);
}

TEST_F(RecipeDisplay, QuantitiesAreScaledToTheServings) {
  addRecipe(11, "Pancakes", 4);
  addLine(11, "flour", 0.5, 1);
  addLine(11, "salt", 0, 2);
  for (int display : {1, 0}) {
    SCOPED_TRACE(display);
    gintQuantityDisplay = display;
    fmRecipe2& f = open();
    ASSERT_EQ(f.ssIngredients.Rows(), 2);
    EXPECT_EQ(f.ssIngredients.cellDisplay(0, 0), "2");
    EXPECT_EQ(f.ssIngredients.cellDisplay(0, 2), "flour");
    EXPECT_EQ(f.ssIngredients.cellDisplay(1, 0), "");
    // Closes the window after each round, so that the next open() loads a new one with the other
    // display setting.
    vb::releaseAll();
  }
}

// An empty step keeps its number, or the steps after it would be renumbered. The name is shown
// with a single ampersand, and the global holds it without the doubling a label needs.
TEST_F(RecipeDisplay, ProcedureStepsKeepTheirNumbers) {
  addRecipe(11, "A & B", 4, "a" + P + P + "b & c");
  fmRecipe2& f = open();
  EXPECT_EQ(steps(f), (std::vector<std::string>{"1. a", "2. ", "3. b & c"}));
  EXPECT_EQ(f.lbRecipeName.displayText(), "A & B");
  EXPECT_EQ(gstrRecipeName, "A & B");
  EXPECT_GT(f.vsvpNote.VirtualHeight(), 0);
}

TEST_F(RecipeDisplay, MissingOrUnreadablePictureGivesTheWholeAreaToTheNote) {
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the window reads it. It exists but cannot be decoded, unlike the other recipe's
  // picture, which is not there at all.
  std::ofstream(folder / "Photos" / "broken.jpg") << "not a picture";
  addRecipe(11, "Missing", 4, "step", "nowhere.jpg");
  addRecipe(12, "Unreadable", 4, "step", "broken.jpg");
  fmRecipe2& f = open();
  for (long code : {11L, 12L}) {
    SCOPED_TRACE(code);
    glngCurrentRecipeCode = code;
    // Shows each recipe directly by its code, so both kinds of failure go through the same display
    // path in one window.
    f.subShowIngredients(glngCurrentRecipeCode);
    EXPECT_EQ(f.imgView.Tag(), "No");
    EXPECT_EQ(f.imgView.ToolTipText(), "No picture");
    EXPECT_TRUE(f.imgView.Picture().isNone());
    // The view below the tab row reaches the grid's lower edge.
    EXPECT_EQ(f.vsvpNote.Top() + f.vsvpNote.Height(), f.ssIngredients.Top() + f.ssIngredients.Height() - 10);
  }
}

TEST_F(RecipeDisplay, ServingsBoxStoresOneForEmptyOrZeroAndRefusesText) {
  addRecipe(11, "Pancakes", 4);
  addLine(11, "flour", 0.5, 1);
  fmRecipe2& f = open();
  // Reads the value from the table each time, because the box alone would not show whether it was
  // stored.
  auto stored = [&] {
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT PortionValue FROM Recipe WHERE Code = 11", jet::dbOpenSnapshot);
    const double v = vb::CDbl(rs.Fields(0).Value());
    rs.Close();
    return v;
  };
  for (const char* text : {"", "0", "0.0"}) {
    SCOPED_TRACE(text);
    f.txPortionV.setText(text);
    f.txPortionV_LostFocus();
    EXPECT_EQ(stored(), 1);
    // The line holds 0.5 for one serving: with 1 serving the cell shows 0.50, and with 6 servings
    // below it shows 3.
    EXPECT_EQ(f.ssIngredients.cellDisplay(0, 0), "0.50");
  }
  f.txPortionV.setText("6");
  f.txPortionV_LostFocus();
  EXPECT_EQ(stored(), 6);
  EXPECT_EQ(f.ssIngredients.cellDisplay(0, 0), "3");
  // Only the difference counts, since earlier steps may have beeped too. Refused text puts the
  // stored 6 back into the box.
  const int beeps = fakes.beeper.count;
  f.txPortionV.setText("abc");
  f.txPortionV_LostFocus();
  EXPECT_EQ(stored(), 6);
  EXPECT_EQ(f.txPortionV.Text(), "6");
  EXPECT_EQ(fakes.beeper.count, beeps + 1);
}

TEST_F(RecipeDisplay, ServingsBoxTakesDigitsAndMarksOnly) {
  addRecipe(11, "Pancakes", 4);
  fmRecipe2& f = open();
  f.txPortionV.setText("");
  // Letters are dropped one by one as they are typed, so the rest of the input still arrives.
  f.txPortionV.typeText("1a2,5x");
  EXPECT_EQ(f.txPortionV.Text(), "12,5");
  f.txPortionV.setText("123456");
  // The caret goes to the end so that the keys are added there. The seventh digit is refused but
  // the decimal mark after it is accepted, so the limit applies to digits and not to the length.
  f.txPortionV.setSelStart(6);
  f.txPortionV.typeText("7.");
  EXPECT_EQ(f.txPortionV.Text(), "123456.");
}

TEST_F(RecipeDisplay, NutrientPanelShowsTheFactsPerServing) {
  schema::createNutrientTables(gdbRecipes);
  insert("N_Details", {{"CodeN", 1L}, {"NoNut", 203L}, {"NutVal", 10.0}});  // protein per 100 g
  insert("N_Details", {{"CodeN", 1L}, {"NoNut", 307L}, {"NutVal", 600.0}});  // sodium, mg
  addRecipe(11, "Bread", 4);
  addRecipe(12, "Soup", 2);
  // 100 g x 2 measures of food 1 for 4 servings: 5 g protein, 300 mg sodium.
  insert("Details", {{"CodeRecipe", 11L}, {"Name", "flour"}, {"Qty", 1.0}, {"Position", 1L}, {"CodeN", 1L},
                     {"MsreNo", 1L}, {"Weight", 100.0}, {"QtyW", 2.0}});
  fmRecipe2& f = open();
  f.tabProcNutr.clickTab(2);
  EXPECT_TRUE(f.vsvpNutrient(0).Visible());
  EXPECT_FALSE(f.vsvpNote.Visible());
  EXPECT_EQ(f.lbServingSize(0).Caption(), "1 serving");
  // 10 g per 100 g makes 20 g in 200 g, and divided by 4 servings 5 g. Sodium goes the same way:
  // 600 x 2 / 4 = 300 mg.
  EXPECT_EQ(f.lbProtein(0).Caption(), "5g");
  EXPECT_EQ(f.lbSodium(0).Caption(), "300mg");
  // Moving to another recipe by keyboard recomputes the facts for it.
  f.ssList.clickRow(0);
  // The soup has no ingredient lines, so its protein must be 0. A 5 left standing would mean that
  // the panel was not computed again while its tab is open.
  f.ssList.MoveNext();
  vb::DoEvents();
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(gbytActiveGrid, 1);
  EXPECT_EQ(f.lbProtein(0).Caption(), "0g");
  f.tabProcNutr.clickTab(1);
  EXPECT_TRUE(f.vsvpNote.Visible());
}

// The window owns the open database: unloading closes it, sets the two state flags and puts the
// program's version back into the status bar.
TEST_F(RecipeDisplay, ClosingTheWindowClosesTheDatabaseOnce) {
  fmRecipe2& f = open();
  f.Unload();
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_FALSE(gblnRecipeWindowOpen);
  EXPECT_TRUE(gblnRecipeWindowClosed);
  EXPECT_EQ(status.status, "Cookvault version 2.0.0");
}

// The main window knows this one through a set of functions and not through its class. Showing
// must load the form, and unloading must also close the database, as closing by hand does.
TEST_F(RecipeDisplay, MainWindowReachesTheWindowThroughItsHooks) {
  addRecipe(11, "Soup");
  recipeWindowHooks().showRecipeWindow();
  ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
  EXPECT_TRUE(vb::form<fmRecipe2>().Visible());
  recipeWindowHooks().subTlBarShopping();
  EXPECT_TRUE(gblnShopPanel);
  recipeWindowHooks().unloadRecipeWindow();
  EXPECT_FALSE(vb::isLoaded<fmRecipe2>());
  EXPECT_FALSE(gdbRecipes.isOpen());
}

TEST_F(RecipeDisplay, ToolbarsAndRecordSourcesAfterLoading) {
  fmRecipe2& f = open();
  ASSERT_EQ(f.tlbarDetails.buttonCount(), 32);
  // Spot checks by position, counted from 1. A button added or removed in front would shift the
  // ones behind it, and the key and tip would no longer match.
  struct Case {
    int index;
    const char* key;
    std::string tip;
  } cases[] = {{2, "Search", fctGetText(1295)},
               {6, "DeleteItem", fctGetText(1298) + "..."},
               {11, "LinkUsda", "Link current ingredient to USDA ingredient"},
               {16, "Shopping", fctGetText(1540)},
               {24, "Sound", "Turn sound on/off"},
               {26, "Print", fctGetText(1306) + "..."},
               {31, "Help", fctGetText(1307)},
               {32, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(f.tlbarDetails.Buttons(c.index).Key(), c.key);
    EXPECT_EQ(f.tlbarDetails.Buttons(c.index).ToolTipText(), c.tip);
  }
  // The check style lets the shopping button stay pressed while its panel is open.
  EXPECT_EQ(f.tlbarDetails.Buttons(16).Style(), vb::tbrCheck);
  // These work on an ingredient line, which this window does not edit, so they are off from the
  // start.
  for (int i : {9, 10, 11}) EXPECT_FALSE(f.tlbarDetails.Buttons(i).Enabled());
  EXPECT_EQ(f.tlbBasket.buttonCount(), 9);
  EXPECT_EQ(f.tlbBasket.Buttons(5).Key(), "AddAllToBasket");
  EXPECT_EQ(f.tlbarShop.buttonCount(), 11);
  EXPECT_EQ(f.tlbarShop.Buttons(9).Key(), "DeleteShop");
  // The sources fix the order of the rows: recipes by name, shopping lists with the newest first.
  EXPECT_EQ(f.dataList.RecordSource(), fctRecipeListSQL() + "ORDER BY Recipe.Name");
  EXPECT_EQ(f.dataShopList.RecordSource(), "SELECT Code, Name, Date FROM Shop ORDER BY Date DESC");
  EXPECT_EQ(f.dataDrop.RecordSource(), "SELECT Code, Name FROM Unit");
  EXPECT_EQ(f.HelpContextID(), 125);
  EXPECT_EQ(f.ssList.HelpContextID(), 500);
}
