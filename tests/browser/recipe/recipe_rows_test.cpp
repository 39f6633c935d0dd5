/*
 * Checks the functions that create, copy, delete and flag recipes, by running them on a test
 * database and then reading the rows back with SQL. Creating a recipe also changes the globals for
 * the current recipe, so those are checked beside the tables. A recipe is spread over Recipe,
 * Details and KeyDetails, and the tests make sure that these stay in step, also when a command
 * fails halfway. The first code given out in an empty database is 11, which is why 11 and 12
 * appear throughout.
 */
#include "browser/recipe_rows.h"

#include "browser_env.h"
#include "data/texts.h"
#include "platform/vb/strings.h"

using namespace browser;

class RecipeRows : public browser_test::RecipeDatabase {};

// Code 0 stands for "no recipe" as long as the table is empty. Creation makes the new recipe the
// current one and gives it a first ingredient line with quantity 0.
TEST_F(RecipeRows, NewRecipeInAnEmptyDatabase) {
  EXPECT_EQ(fctGetFirstRecipeCode(), 0);
  ASSERT_TRUE(fctCreateNewRecipeCode());
  EXPECT_EQ(glngCurrentRecipeCode, 11);
  EXPECT_EQ(gstrRecipeName, fctGetText(2130));
  EXPECT_EQ(gdblServings, 10.0);
  jet::Recordset r = gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Code = 11", jet::dbOpenSnapshot);
  // Category and portion unit must point to the language's empty entries. A recipe whose category
  // does not exist would be left out of the list.
  EXPECT_EQ(vb::CLng(r.Fields("Category").Value()), schema::emptyCategoryCode(1));
  EXPECT_EQ(vb::CLng(r.Fields("PortionUnit").Value()), schema::emptyPortionUnitCode(1));
  EXPECT_EQ(vb::CLng(r.Fields("SourceNum").Value()), 0);
  EXPECT_FALSE(vb::CBool(r.Fields("Selected").Value()));
  EXPECT_TRUE(vb::CBool(r.Fields("Main").Value()));
  r.Close();
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE CodeRecipe = 11 AND Position = 1 AND Qty = 0"), 1);
  EXPECT_EQ(fctGetFirstRecipeCode(), 11);
}

// The first creation finds no entries for language 3 and has to add them; the second must find and
// reuse them, or each new recipe would leave another set behind.
TEST_F(RecipeRows, EmptyEntriesAreMadeOncePerLanguage) {
  gdbRecipes.Execute("DELETE FROM Category WHERE Language = 3");
  gdbRecipes.Execute("DELETE FROM PortionUnit WHERE Language = 3");
  gdbRecipes.Execute("DELETE FROM Unit WHERE Language = 3");
  glngRecipeLanguage = 3;
  ASSERT_TRUE(fctCreateNewRecipeCode());
  ASSERT_TRUE(fctCreateNewRecipeCode());
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(count("SELECT Count(*) FROM Category WHERE Language = 3 AND Name Is Null"), 1);
  EXPECT_EQ(count("SELECT Count(*) FROM PortionUnit WHERE Language = 3 AND PortionUnit Is Null"), 1);
  EXPECT_EQ(count("SELECT Count(*) FROM Unit WHERE Language = 3"), 1);
}

// Creation is all or nothing, in the tables and in the globals. Different values are set
// beforehand so that a missing restore shows.
TEST_F(RecipeRows, FailedCreationRollsBackAndRestoresTheCurrentRecipe) {
  addRecipe(20, "Soup");
  glngCurrentRecipeCode = 20;
  gstrRecipeName = "Soup";
  gstrCategoryName = "";
  gdblServings = 4;
  // The ingredient line cannot be stored: the creation fails after it
  // added the recipe and the language's empty category.
  gdbRecipes.Execute("DELETE FROM Category WHERE Language = 3");
  gdbRecipes.Execute("DROP TABLE Details");
  glngRecipeLanguage = 3;
  EXPECT_FALSE(fctCreateNewRecipeCode());
  EXPECT_EQ(glngCurrentRecipeCode, 20);
  EXPECT_EQ(gstrRecipeName, "Soup");
  EXPECT_EQ(gdblServings, 4);
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  // The empty category was already added when the error came, so a count of 0 shows that the
  // rollback covers the helper rows as well as the recipe.
  EXPECT_EQ(count("SELECT Count(*) FROM Category WHERE Language = 3"), 0);
}

TEST_F(RecipeRows, CopyTakesTheLinesButNotTimesKeywordsOrLinks) {
  addRecipe(11, "Pancakes", 4, "Mix" "\xC2\xB6" "Bake");
  gdbRecipes.Execute("UPDATE Recipe SET PreparationTime = '10 min', CookingTime = '5 min' WHERE Code = 11");
  addLine(11, "flour", 0.5, 7);
  addLine(11, "milk", 0.25, 8);
  // Fills the nutrient link on the source lines first. Without that, the check for Null in the
  // copy would pass even if the link were copied.
  gdbRecipes.Execute("UPDATE Details SET CodeN = 20081, MsreNo = 1, Weight = 125, QtyW = 1 WHERE CodeRecipe = 11");
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"KeyName", "breakfast"}});
  const long copy = fctCopyRecipeRows(11);
  ASSERT_EQ(copy, 12);
  jet::Recordset r = gdbRecipes.OpenRecordset("SELECT * FROM Recipe WHERE Code = 12", jet::dbOpenSnapshot);
  EXPECT_EQ(vb::CStr(r.Fields("Name").Value()), "Pancakes (Copy)");
  EXPECT_EQ(vb::CStr(r.Fields("Note").Value()), "Mix" "\xC2\xB6" "Bake");
  EXPECT_TRUE(r.Fields("PreparationTime").Value().isNull());
  EXPECT_TRUE(r.Fields("CookingTime").Value().isNull());
  r.Close();
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE CodeRecipe = 12 AND CodeN Is Null"), 2);
  // Quantity and position are taken over unchanged: the position stays 7 and is not counted anew
  // from 1.
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE CodeRecipe = 12 AND Name = 'flour' AND Qty = 0.5 AND "
                  "Position = 7"),
            1);
  EXPECT_EQ(count("SELECT Count(*) FROM KeyDetails WHERE CodeRecipe = 12"), 0);
  // An unknown source code gives 0, the same value that means no recipe elsewhere.
  EXPECT_EQ(fctCopyRecipeRows(99), 0);
}

// The name is shortened, not the suffix: " (Copy)" has 7 characters, so 143 of the 150 remain in
// front of it.
TEST_F(RecipeRows, CopyOfALongNameFitsTheField) {
  addRecipe(11, std::string(150, 'x'));
  const long copy = fctCopyRecipeRows(11);
  ASSERT_GT(copy, 0);
  jet::Recordset r = gdbRecipes.OpenRecordset("SELECT Name FROM Recipe WHERE Code = " + std::to_string(copy),
                                              jet::dbOpenSnapshot);
  const std::string name = vb::CStr(r.Fields("Name").Value());
  r.Close();
  EXPECT_EQ(vb::Len(name), 150);
  EXPECT_EQ(name, std::string(143, 'x') + " (Copy)");
}

// The second recipe with its own line is there to show that the deletion is bound to the code. The
// one line left in Details is the soup's.
TEST_F(RecipeRows, DeleteTakesLinesAndKeywordsWithTheRecipe) {
  addRecipe(11, "Pancakes");
  addRecipe(12, "Soup");
  addLine(11, "flour", 1, 1);
  addLine(12, "water", 1, 2);
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"KeyName", "breakfast"}});
  EXPECT_TRUE(fctDeleteRecipeRows(11));
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe"), 1);
  EXPECT_EQ(count("SELECT Count(*) FROM Details WHERE CodeRecipe = 11"), 0);
  EXPECT_EQ(count("SELECT Count(*) FROM KeyDetails"), 0);
  EXPECT_EQ(count("SELECT Count(*) FROM Details"), 1);
  // Deleting a code that does not exist counts as success, so the result does not tell whether a
  // recipe was there.
  EXPECT_TRUE(fctDeleteRecipeRows(99));
}

// The three results let the caller tell a real change from a repeated one and from an unknown
// recipe. The count stays 1 after the second attempt.
TEST_F(RecipeRows, BasketFlag) {
  addRecipe(11, "Pancakes");
  EXPECT_EQ(fctSetBasketFlag(11, true), FlagChange::Changed);
  EXPECT_EQ(fctSetBasketFlag(11, true), FlagChange::AlreadySet);
  EXPECT_EQ(fctBasketCount(), 1);
  EXPECT_EQ(fctSetBasketFlag(11, false), FlagChange::Changed);
  EXPECT_EQ(fctSetBasketFlag(99, true), FlagChange::NoRecipe);
  EXPECT_EQ(fctBasketCount(), 0);
}

// Unit code 0 means no unit and gives empty text, whereas a code without a row gives one blank.
// Callers that test for empty text will see a difference.
TEST_F(RecipeRows, SmallLookUps) {
  EXPECT_EQ(fctGetUnitStr(0), "");
  EXPECT_EQ(fctGetUnitStr(9999), " ");
  EXPECT_EQ(fctGetSourceText(9999), " ");
  gstrDefaultChef = "Nobody";
  // No source matches the default chef, so a new recipe would get source 0.
  EXPECT_EQ(fctGetOneSourceForNewRecipe(), 0);
  addRecipe(12, "b");
  addRecipe(11, "B2");
  addRecipe(13, "a");
  EXPECT_EQ(fctGetFirstRecipeCode(), 13);
}

// The first recipe by name as the list sorts them: a Null name first, then
// the lowest name whatever its case, quotes in names kept apart from the SQL.
TEST_F(RecipeRows, FirstRecipeByName) {
  // By plain character codes the capital P would put recipe 12 first. With case ignored, the blank
  // after "pear" decides, as it sorts before the apostrophe.
  addRecipe(11, "pear \"tart\"");
  addRecipe(12, "Pear's pie");
  EXPECT_EQ(fctGetFirstRecipeCode(), 11);
  addRecipe(13, "apple");
  addRecipe(14, "Apricot");
  EXPECT_EQ(fctGetFirstRecipeCode(), 13);
  gdbRecipes.Execute("UPDATE Recipe SET Name = Null WHERE Code = 14");
  EXPECT_EQ(fctGetFirstRecipeCode(), 14);
}
