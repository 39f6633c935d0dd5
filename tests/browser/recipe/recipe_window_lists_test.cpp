// The recipe list, the basket, type-ahead and the layout of the window.

#include "recipe_window_env.h"
#include "data/list_queries.h"
#include "data/texts.h"

using browser_test::RecipeWindow;

// Each test fills the table first and opens the window afterwards, so the list and the basket are
// read from rows already in place. Message boxes are scripted before the click that raises them.
class RecipeLists : public RecipeWindow {};

TEST_F(RecipeLists, DoubleClickAddsOnceThenBeeps) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open();
  f.ssList.dblClickRow(0);
  EXPECT_EQ(glngBasketCount, 1);
  EXPECT_EQ(fakes.beeper.count, 0);
  // Reading the basket again does not change the recipe on show.
  vb::DoEvents();
  // 1 stands for the recipe list and 2 for the basket, as the click in
  // BasketClickMakesItsRecipeCurrent shows.
  EXPECT_EQ(gbytActiveGrid, 1);
  f.ssList.dblClickRow(0);
  EXPECT_EQ(glngBasketCount, 1);
  EXPECT_EQ(fakes.beeper.count, 1);
  f.ssBasket.dblClickRow(0);
  EXPECT_EQ(glngBasketCount, 0);
  // Checks the stored flag as well as the counter, since a basket entry is a Recipe row with
  // Selected set.
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe WHERE Selected = Yes"), 0);
}

TEST_F(RecipeLists, AddAllTakesOnlyTheListedRecipes) {
  for (long code = 11; code <= 15; ++code) addRecipe(code, "Recipe " + std::to_string(code));
  fmRecipe2& f = open();
  // A search left two recipes in the list.
  f.dataList.setRecordSource(fctRecipeListSQL() + "WHERE Recipe.Code = 12 OR Recipe.Code = 14 ORDER BY Recipe.Name");
  f.dataList.Refresh();
  // Set by hand because the record source was swapped directly; the prompt expected below quotes
  // the same two recipes.
  glngListCount = 2;
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1319) + " (2 " + fctGetText(1320) + ")")
      .answer(vb::vbYes);
  f.tlbBasket.clickButton("AddAllToBasket");
  EXPECT_EQ(count("SELECT Count(*) FROM Recipe WHERE Selected = Yes AND (Code = 12 OR Code = 14)"), 2);
  // The query above would also pass with all five recipes flagged; a basket count of 2 rules that
  // out.
  EXPECT_EQ(glngBasketCount, 2);
}

TEST_F(RecipeLists, EmptyBasketAnsweredNoChangesNothing) {
  addRecipe(11, "Apple pie", 4, vb::Variant::null(), vb::Variant::null(), true);
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1321)).answer(vb::vbNo);
  f.tlbBasket.clickButton("EmptyBasket");
  EXPECT_EQ(glngBasketCount, 1);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation, fctGetText(1321)).answer(vb::vbYes);
  f.tlbBasket.clickButton("EmptyBasket");
  EXPECT_EQ(glngBasketCount, 0);
  // An empty basket is not asked about.
  f.tlbBasket.clickButton("EmptyBasket");
}

TEST_F(RecipeLists, BasketClickMakesItsRecipeCurrent) {
  addRecipe(11, "Apple pie");
  addRecipe(12, "Bread", 4, vb::Variant::null(), vb::Variant::null(), true);
  fmRecipe2& f = open();
  f.ssBasket.clickRow(0);
  EXPECT_EQ(gbytActiveGrid, 2);
  EXPECT_EQ(glngCurrentRecipeCode, 12);
  EXPECT_EQ(gstrRecipeName, "Bread");
  f.subModifyExistingRecipe();
  // The recorder writes down the current code at the moment of the call, so "editor 12" proves
  // that the basket's recipe was current before the editor opened.
  EXPECT_EQ(links.calls, (std::vector<std::string>{"editor 12"}));
  EXPECT_EQ(glngCurrentRecipeCode, 12);
}

TEST_F(RecipeLists, TypeAheadFindsThePrefixWithinTwoSeconds) {
  addRecipe(11, "apple");
  addRecipe(12, "Pancakes");
  addRecipe(13, "pasta");
  addRecipe(14, "Pie");
  fmRecipe2& f = open();
  f.ssList.clickRow(0);
  // Upper-case keys must match names in either case. P and PA both fit Pancakes, and only the S
  // moves on to pasta, code 13.
  for (int key : {'P', 'A', 'S'}) {
    f.ssList.pressKey(key);
    fakes.clock.advance(500);
  }
  vb::DoEvents();
  EXPECT_EQ(f.typeAhead(), "PAS");
  EXPECT_EQ(glngCurrentRecipeCode, 13);
  // 500 had already passed since the S, so the pause is now 2500 and the prefix has lapsed. The
  // next A starts a new prefix instead of making "PASA".
  fakes.clock.advance(2000);
  EXPECT_EQ(f.typeAhead(), "");
  f.ssList.pressKey('A');
  vb::DoEvents();
  EXPECT_EQ(f.typeAhead(), "A");
  EXPECT_EQ(glngCurrentRecipeCode, 11);
}

TEST_F(RecipeLists, LayoutFollowsTheWindowSize) {
  addRecipe(11, "Apple pie");
  fmRecipe2& f = open(10000, 8400);
  // At 10000 the list takes 2700, the recipe frame starts 40 further on at 2740, and its 7100 end
  // 160 short of the window's width.
  EXPECT_EQ(f.ssList.Width(), 2700);
  EXPECT_EQ(f.fraRecipe2.Left(), 2740);
  EXPECT_EQ(f.fraRecipe2.Width(), 7100);
  f.Move(0, 0, 20000, 8400);
  // The list does not keep its 27 percent share, which would be 5400 here. The frame gets the
  // rest: 20000 - 3500 - 40 - 160 = 16300.
  EXPECT_EQ(f.ssList.Width(), 3500);
  EXPECT_EQ(f.fraRecipe2.Width(), 16300);
  EXPECT_EQ(f.tlbBasket.Top(), f.ssList.Top() + f.ssList.Height());
  // A tiny window lays out without failing.
  f.Move(0, 0, 300, 300);
  EXPECT_GE(f.fraRecipe2.Height(), 0);
  EXPECT_GE(f.imgView.Width(), 0);
}

TEST_F(RecipeLists, ModifyComesBackToTheListRow) {
  addRecipe(11, "Apple pie");
  addRecipe(12, "Bread");
  addRecipe(13, "Cake");
  fmRecipe2& f = open();
  // The list is in name order, so row 2 is Cake, code 13. The editor link only records its call
  // and returns at once, which leaves the row and the current code to be compared.
  f.ssList.clickRow(2);
  ASSERT_EQ(glngCurrentRecipeCode, 13);
  f.tlbarDetails.clickButton("ModifyItem");
  EXPECT_EQ(links.calls, (std::vector<std::string>{"editor 13"}));
  EXPECT_EQ(glngCurrentRecipeCode, 13);
  EXPECT_EQ(f.ssList.Row(), 2);
}
