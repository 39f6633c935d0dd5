// Opening the editor: fields, keyword list, picture, tabs and help.

#include <algorithm>

#include "browser/recipe_window_links.h"
#include "data/texts.h"
#include "editor_env.h"
#include "platform/forms/render.h"

namespace editor_test {
namespace {

using LoadTest = EditorTest;

const std::string Mark = "\xC2\xB6", EndMark = "\xC2\xA4";

TEST_F(LoadTest, FieldsListsAndKeywordsComeFromTheRecipe) {
  // The first mark becomes a line break in the box, and the text from the end mark on is not
  // shown.
  addRecipe(11, "Onion & tart", 4, vb::Variant("Chop." + Mark + "Bake." + EndMark + "hidden"));
  gdbRecipes.Execute("UPDATE Recipe SET CookingTime = '1 h' WHERE Code = 11");
  // The keyword's name is looked up and not fixed here, so its place among the sorted names is not
  // known beforehand; the expected list is therefore sorted by the test too.
  const long soup = vb::CLng(value("SELECT Min(Code) FROM Keyword WHERE Parent > 0"));
  const std::string soupName = vb::CStr(value("SELECT Name FROM Keyword WHERE Code = " + std::to_string(soup)));
  // The rows go in out of name order, so a list that followed the row order would not pass.
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"KeyName", "zesty"}});
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"CodeKey", soup}});
  insert("KeyDetails", {{"CodeRecipe", 11L}, {"KeyName", "autumn"}});
  addLine(11, "onions", 0.5, 1);
  // This category belongs to language 2 and must stay out of the list checked below.
  fixtures::addCategory(gdbRecipes, "Tartes", 2);

  fmEditRecipe& e = openEditor(11);
  EXPECT_EQ(e.Caption(), "Onion & tart");
  EXPECT_EQ(gstrRecipeName, "Onion & tart");
  EXPECT_EQ(e.txServe.Text(), "4");
  EXPECT_EQ(gdblServings, 4);
  EXPECT_EQ(e.txPreparationTime.Text(), "");
  EXPECT_EQ(e.txCookingTime.Text(), "1 h");
  EXPECT_EQ(e.txProcedure.Text(), "Chop.\r\nBake.");
  EXPECT_EQ(e.txPictureName.Text(), fctGetText(1279));
  // Sorted by name; free keywords carry "@" and their row number.
  ASSERT_EQ(e.lvKey.itemCount(), 3);
  std::vector<std::string> names, codes;
  for (int i = 1; i <= 3; ++i) {
    names.push_back(e.lvKey.ListItems(i).SubItems(1));
    codes.push_back(e.lvKey.ListItems(i).Text());
  }
  std::vector<std::string> expected = {"autumn", soupName + " [*]", "zesty"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(codes[i].front() == '@', names[i] == "autumn" || names[i] == "zesty") << codes[i];
  EXPECT_NE(std::find(codes.begin(), codes.end(), std::to_string(soup)), codes.end());
  // Categories of the recipe's language only.
  for (long row = 0; row < e.sscmbCategory.Rows(); ++row)
    EXPECT_NE(e.sscmbCategory.list().displayOf(row), "Tartes");
  EXPECT_EQ(e.tabDetails.SelectedItem().Index(), 1);
  EXPECT_TRUE(e.picPan(0).Visible());
  EXPECT_FALSE(e.picPan(1).Visible());
  EXPECT_EQ(e.ssItem.Rows(), 1);
  // The stored 0.5 per serving shows as the total for 4 servings.
  EXPECT_EQ(e.ssItem.cellDisplay(0, 2), "2");

  e.userResize(9600, 7800);
  vb::renderToPng(e, screens() + "/fmEditRecipe.png");
  e.tabDetails.clickTab(2);
  vb::renderToPng(e, screens() + "/fmEditRecipe-ingredients.png");
}

// A received recipe keeps the sender's chef number: it opens whole, the
// chef it names empty.
TEST_F(LoadTest, RecipeWhoseChefIsGoneOpensWithTheChefEmpty) {
  // No chef is added for number 999. The lines must still load, and opening must not write over
  // the number, so it is read back at the end.
  addRecipe(11, "Orphan", 4, vb::Variant::null(), vb::Variant::null(), 999);
  addLine(11, "onions", 0.5, 1);
  fmEditRecipe& e = openEditor(11);
  EXPECT_EQ(e.Caption(), "Orphan");
  EXPECT_EQ(e.txRecipeName.Text(), "Orphan");
  EXPECT_EQ(e.txServe.Text(), "4");
  EXPECT_EQ(e.sscmbChef.Text(), "");
  EXPECT_TRUE(e.dataItem.hasRecordset());
  EXPECT_EQ(e.ssItem.Rows(), 1);
  EXPECT_EQ(vb::CLng(value("SELECT SourceNum FROM Recipe WHERE Code = 11")), 999);
}

TEST_F(LoadTest, MissingPictureFileLeavesTheStoredName) {
  // No such file is put in the folder. The box shows text 1279 in place of the name, so the table
  // is read as well to see that opening did not write that text over "gone.jpg".
  addRecipe(11, "Pie", 4, vb::Variant::null(), vb::Variant("gone.jpg"));
  fmEditRecipe& e = openEditor(11);
  EXPECT_EQ(e.txPictureName.Text(), fctGetText(1279));
  EXPECT_TRUE(e.imgDetails.Picture().isNone());
  EXPECT_EQ(vb::CStr(value("SELECT Picture FROM Recipe WHERE Code = 11")), "gone.jpg");
}

TEST_F(LoadTest, NutrientTabIsRefusedWithoutNutrientTables) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  // The refusal sends the editor to the Ingredients tab and its grid. Tabs count from 1 and panels
  // from 0, so tab 2 shows picPan(1) and the refused tab 5 would show picPan(4).
  fakes.msgbox.expect(vb::vbExclamation, "The nutrient database is not available. You will not be able to access "
                                         "nutrient information.")
      .title("Cookvault Software ");
  e.tabDetails.clickTab(5);
  EXPECT_EQ(e.tabDetails.SelectedItem().Key(), "Ingredients");
  EXPECT_TRUE(e.picPan(1).Visible());
  EXPECT_FALSE(e.picPan(4).Visible());
  EXPECT_EQ(e.ActiveControl(), &e.ssItem);
}

TEST_F(LoadTest, CtrlTabCyclesTheTabs) {
  // Tab 5 is refused without this flag, so the cycle could not stop there.
  gblnNutrientDB = true;
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  // Key 9 is Tab; shift value 2 is Ctrl, and 3 is Ctrl with Shift, which goes backwards. The ends
  // wrap: 5 goes on to 1, and 1 goes back to 5.
  e.pressKey(9, 2);
  EXPECT_EQ(e.tabDetails.SelectedItem().Index(), 2);
  e.tabDetails.setSelectedItem(5);
  e.pressKey(9, 2);
  EXPECT_EQ(e.tabDetails.SelectedItem().Index(), 1);
  e.pressKey(9, 3);
  EXPECT_EQ(e.tabDetails.SelectedItem().Index(), 5);
  e.pressKey(9, 3);
  EXPECT_EQ(e.tabDetails.SelectedItem().Index(), 4);
}

TEST_F(LoadTest, HelpOpensTheTopicOfTheShownTab) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  e.tabDetails.clickTab(4);
  e.cmdHelp.click();
  EXPECT_EQ(fakes.help.lastContext(), 486);
}

TEST_F(LoadTest, ModifyInTheRecipeWindowOpensTheEditor) {
  addRecipe(11, "Pie");
  glngCurrentRecipeCode = 11;
  bool opened = false;
  // The handler plays the user while the modal window is up, so it is installed before the call
  // that shows the window, and it closes the window so that the call can return. The flag also
  // proves that the handler ran.
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    opened = e.txRecipeName.Text() == "Pie";
    e.cmdCancel.click();
  });
  recipeWindowLinks().showEditRecipe();
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace editor_test
