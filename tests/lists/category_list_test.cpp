/*
 * Drives the category window through its two grids and its buttons, then checks both what the
 * window shows and what the database holds. The language grid's ticks decide which categories are
 * listed, and the listed or selected rows are what adding, renaming, deleting and purging work on.
 * Answers to the name dialog and to message boxes are queued before the click that needs them.
 */
#include <gtest/gtest.h>

#include "lists/fmCat.h"
#include "lists_env.h"

namespace {

using Names = std::vector<std::string>;

// Starter categories: English (codes 1-11) and French (21-31) are used and
// ticked, German (41-51) neither. Two English recipes use Soups.
class CategoryListTest : public lists_test::ListsTest {
 protected:
  void SetUp() override {
    // Category 3 is Soups. The -1 picks the empty portion unit and 0 is the chef.
    ListsTest::SetUp();
    addRecipe(11, "Leek soup", -1, 0, 3);
    addRecipe(12, "Onion soup", -1, 0, 3);
  }
  long categories(long language) {
    return count("SELECT Count(*) FROM Category WHERE Language=" + std::to_string(language));
  }
  // A click reverses the tick, so the same call also unticks a language that is ticked.
  void tick(fmCat& f, const std::string& language) { f.ssLang.clickRow(rowOf(f.ssLang, 1, language)); }
};

// Unticking every language empties the list, ticking one shows only its
// categories, and the ticks are the search window's filter.
TEST_F(CategoryListTest, LanguageTicksChooseTheCategoriesShown) {
  fmCat& f = open<fmCat>();
  EXPECT_EQ(f.Caption(), "Category");
  EXPECT_EQ(gridColumn(f.ssLang, 1), (Names{"English", "Français"}));
  // 11 English and 11 French categories; German, not used, has no row in the language grid either.
  EXPECT_EQ(f.ssCategory.Rows(), 22);
  screenshot(f, "fmCat");
  tick(f, "English");
  tick(f, "Français");
  EXPECT_EQ(f.ssCategory.Rows(), 0);
  tick(f, "Français");
  EXPECT_EQ(f.ssCategory.Rows(), 11);
  EXPECT_EQ(gridColumn(f.ssCategory, 1), Names(11, "Français"));
  EXPECT_EQ(column("SELECT Code FROM Language WHERE Selected=Yes"), (Names{"2"}));
}

TEST_F(CategoryListTest, AddGoesToTheLanguageOfTheCurrentRow) {
  fmCat& f = open<fmCat>();
  // Soupes is a French category, so making its row current sends the new name to language 2.
  f.ssCategory.clickRow(rowOf(f.ssCategory, 0, "Soupes"));
  answerName("Gratins");
  f.cmdAdd.click();
  EXPECT_EQ(count("SELECT Count(*) FROM Category WHERE Name='Gratins' AND Language=2"), 1);
  EXPECT_NE(rowOf(f.ssCategory, 0, "Gratins"), -1);
  answerName("soupes");  // exists in that language: nothing added
  f.cmdAdd.click();
  EXPECT_EQ(categories(2), 12);
}

TEST_F(CategoryListTest, AddWithNoLanguageTickedOnlyBeeps) {
  // The ticks are cleared in the database before the window opens and reads them. No name dialog
  // is queued, as the click must not get that far.
  gdbRecipes.Execute("UPDATE Language SET Selected=No");
  fmCat& f = open<fmCat>();
  f.cmdAdd.click();
  EXPECT_EQ(fakes.beeper.count, 1);
}

TEST_F(CategoryListTest, RenameIsRefusedOnlyWithinTheLanguage) {
  fmCat& f = open<fmCat>();
  f.ssCategory.clickRow(rowOf(f.ssCategory, 0, "Salads"));
  // Names are compared without regard to case, so this clashes with the English Desserts. The row
  // stays current after the refusal, and the next rename works on it without another click.
  answerName("DESSERTS");
  fakes.msgbox.expect(vb::vbInformation, "This category already exist");
  f.cmdModify.click();
  answerName("Salades");  // a French name, accepted in English
  f.cmdModify.click();
  EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Category WHERE Code=4")), "Salades");
  // A name longer than the column is cut to it.
  f.ssCategory.clickRow(rowOf(f.ssCategory, 0, "Breads"));
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    e.txEdit.setText(std::string(120, 'b'));
    e.cmdOK.click();
  });
  f.cmdModify.click();
  EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Category WHERE Code=8")), std::string(100, 'b'));
}

TEST_F(CategoryListTest, DeleteRefusesCategoriesInUse) {
  fmCat& f = open<fmCat>();
  f.ssCategory.clickRow(rowOf(f.ssCategory, 0, "Soups"));
  f.ssCategory.ctrlClickRow(rowOf(f.ssCategory, 0, "Sauces"));
  fakes.msgbox.expect(vb::vbOKOnly, "Cannot delete the category \"Soups\". It is in use.");
  fakes.msgbox.expect(vb::vbYesNo, "Do you really want to delete \"Sauces\"?").answer(vb::vbYes);
  // The selected rows are handled one by one: refusing Soups does not stop Sauces from being
  // deleted, which leaves 10 of 11 English categories and 21 of 22 rows.
  f.cmdDelete.click();
  EXPECT_EQ(categories(1), 10);
  EXPECT_EQ(f.ssCategory.Rows(), 21);
}

// Purge removes the unused categories of the ticked languages only.
TEST_F(CategoryListTest, PurgeWorksOnTheUnusedViewOfTheTickedLanguages) {
  fmCat& f = open<fmCat>();
  EXPECT_FALSE(f.cmdPurge.Enabled());
  // French is unticked first, so its unused categories are out of the view and must survive the
  // purge, as the German ones do.
  tick(f, "Français");
  f.chkUnused.click();
  EXPECT_TRUE(f.cmdPurge.Enabled());
  EXPECT_EQ(f.ssCategory.Rows(), 10);  // English, without Soups
  fakes.msgbox.expect(vb::vbYesNo, fctGetText(1145)).answer(vb::vbYes);
  f.cmdPurge.click();
  EXPECT_FALSE(f.cmdPurge.Enabled());
  EXPECT_EQ(f.ssCategory.Rows(), 0);
  EXPECT_EQ(column("SELECT Name FROM Category WHERE Language=1"), (Names{"Soups"}));
  EXPECT_EQ(categories(2), 11);
  EXPECT_EQ(categories(3), 11);
  // Leaving the unused view brings back Soups, the one category the recipes kept, and purging
  // stays disabled there.
  f.chkUnused.click();
  EXPECT_FALSE(f.cmdPurge.Enabled());
  EXPECT_EQ(gridColumn(f.ssCategory, 0), (Names{"Soups"}));
}

}  // namespace
