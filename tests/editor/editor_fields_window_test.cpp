// The header fields written as they are left, and closing.

#include "editor_env.h"
#include "data/texts.h"
#include "shell/other_window_hooks.h"
#include "support/write_fault.h"

namespace editor_test {
namespace {

class FieldsTest : public EditorTest {
 protected:
  fmEditRecipe& openPie() {
    addRecipe(11, "Pie", 4);
    addLine(11, "flour", 0.25, 1);
    addLine(11, "Butter", 0.5, 2);
    return openEditor(11);
  }
  std::string stored(const std::string& column) {
    return vb::CStr(vb::nullTo(value("SELECT " + column + " FROM Recipe WHERE Code = 11"), vb::Variant("<null>")));
  }
};

TEST_F(FieldsTest, NameIsWrittenByEnterWithoutForbiddenCharacters) {
  fmEditRecipe& e = openPie();
  vb::test::replaceText(e.txRecipeName, "  Tarte \"Tatin\" #2 ");
  EXPECT_EQ(fakes.beeper.count, 3);  // the double quotes and the hash are swallowed
  e.txRecipeName.pressKey(13);
  EXPECT_EQ(stored("Name"), "Tarte Tatin 2");
  EXPECT_EQ(e.ActiveControl(), &e.txRecipeName);
}

TEST_F(FieldsTest, BlankNameCannotBeLeft) {
  fmEditRecipe& e = openPie();
  vb::test::replaceText(e.txRecipeName, "   ");
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(1322)).title("Cookvault Software ");
  vb::test::tab();
  EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
  EXPECT_EQ(e.ActiveControl(), &e.txRecipeName);
  EXPECT_EQ(e.txRecipeName.Text(), "");
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(1322)).title("Cookvault Software ");
  e.txRecipeName.pressKey(13);
  EXPECT_EQ(stored("Name"), "Pie");
}

TEST_F(FieldsTest, ServingsRescaleTheStoredQuantities) {
  fmEditRecipe& e = openPie();
  struct Step {
    std::string typed;
    double servings, flour;
  } steps[] = {{"4", 4, 0.25}, {"2", 2, 0.5}, {"0.5", 0.5, 2}};
  for (const Step& s : steps) {
    e.txServe.focus();
    vb::test::replaceText(e.txServe, s.typed);
    e.txServe.pressKey(13);
    EXPECT_EQ(vb::CDbl(value("SELECT PortionValue FROM Recipe WHERE Code = 11")), s.servings) << s.typed;
    EXPECT_DOUBLE_EQ(vb::CDbl(value("SELECT Qty FROM Details WHERE CodeRecipe = 11 AND Position = 1")), s.flour);
    EXPECT_EQ(gdblServings, s.servings);
  }
  // Leaving with less than one serving is refused.
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(1323));
  vb::test::tab();
  EXPECT_EQ(e.txServe.Text(), "1");
  EXPECT_EQ(e.ActiveControl(), &e.txServe);
}

// Fault: the servings were stored and the per-serving amounts then refused,
// so the shown totals changed; and once the box was entered again the typed
// servings counted as stored and were never written. Both go or neither
// does, and the next leave writes what the box holds.
TEST_F(FieldsTest, RefusedServingsLeaveTheRecipeWholeAndAreWrittenNextTime) {
  fmEditRecipe& e = openPie();
  auto flour = [&] { return vb::CDbl(value("SELECT Qty FROM Details WHERE CodeRecipe = 11 AND Position = 1")); };
  e.txServe.focus();
  vb::test::replaceText(e.txServe, "8");
  testing_support::failWriting(gdbRecipes, "UPDATE", "Details", testing_support::WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbCritical);
  vb::test::tab();
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
  EXPECT_EQ(vb::CDbl(value("SELECT PortionValue FROM Recipe WHERE Code = 11")), 4);
  EXPECT_DOUBLE_EQ(flour(), 0.25);
  EXPECT_EQ(e.txServe.Text(), "8");

  e.txServe.focus();
  vb::test::tab();
  EXPECT_EQ(vb::CDbl(value("SELECT PortionValue FROM Recipe WHERE Code = 11")), 8);
  EXPECT_DOUBLE_EQ(flour(), 0.125);
}

TEST_F(FieldsTest, TimesAndProcedureAreStoredAsTyped) {
  fmEditRecipe& e = openPie();
  vb::test::replaceText(e.txPreparationTime, "Mom's 10 min");
  e.txPreparationTime.pressKey(13);
  EXPECT_EQ(stored("PreparationTime"), "Mom's 10 min");
  vb::test::replaceText(e.txPreparationTime, "");
  vb::test::tab();
  EXPECT_EQ(stored("PreparationTime"), "<null>");

  e.tabDetails.clickTab(3);
  e.txProcedure.focus();
  // No key puts a double quote in; one that reaches the box from code is
  // stored escaped.
  e.txProcedure.setText("Mix \"well\".\r\n\r\nBake.");
  e.tabDetails.clickTab(1);
  EXPECT_EQ(stored("Note"), "Mix ''well''.\xC2\xB6" "Bake.");
}

TEST_F(FieldsTest, ChoosingACategoryWritesItsCode) {
  const long pies = fixtures::addCategory(gdbRecipes, "Pies", 1);
  fmEditRecipe& e = openPie();
  e.dataCategory.Refresh();
  const long row = e.sscmbCategory.list().findDisplay("Pies");
  ASSERT_GE(row, 0);
  e.sscmbCategory.chooseRow(row);
  EXPECT_EQ(vb::CLng(value("SELECT Category FROM Recipe WHERE Code = 11")), pies);
}

// Both ways out make the summary the search reads from the stored lines.
TEST_F(FieldsTest, CloseAndExitBothWriteTheIngredientSummary) {
  fmEditRecipe& e = openPie();
  e.cmdSaveExit.click();
  EXPECT_EQ(stored("Ingredients"), "flour butter");
  EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  gdbRecipes.Execute("UPDATE Recipe SET Ingredients = Null WHERE Code = 11");
  fmEditRecipe& again = openEditor(11);
  again.cmdCancel.click();
  EXPECT_EQ(stored("Ingredients"), "flour butter");
  EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
}

TEST_F(FieldsTest, ListButtonShowsTheCategoryAsTheListWindowLeftIt) {
  const long pies = fixtures::addCategory(gdbRecipes, "Pies", 1);
  addRecipe(11, "Pie");
  gdbRecipes.Execute("UPDATE Recipe SET Category = " + std::to_string(pies));
  // A category list window that renames or removes the recipe's category.
  struct {
    std::string sql;
    int shown = 0;
  } lists;
  const OtherWindowHooks installed = otherWindowHooks();
  otherWindowHooks().showCategoryList = [&lists](vb::Form* owner) {
    EXPECT_NE(owner, nullptr);
    ++lists.shown;
    gdbRecipes.Execute(lists.sql);
  };
  fmEditRecipe& e = openEditor(11);
  EXPECT_EQ(e.sscmbCategory.Text(), "Pies");
  lists.sql = "UPDATE Category SET Name = 'Tarts' WHERE Code = " + std::to_string(pies);
  e.cmdCategory.click();
  EXPECT_EQ(e.sscmbCategory.Text(), "Tarts");
  EXPECT_GE(e.sscmbCategory.list().findDisplay("Tarts"), 0);
  lists.sql = "DELETE FROM Category WHERE Code = " + std::to_string(pies);
  e.cmdCategory.click();
  EXPECT_EQ(e.sscmbCategory.Text(), "");
  EXPECT_EQ(lists.shown, 2);
  EXPECT_EQ(vb::CLng(value("SELECT Category FROM Recipe WHERE Code = 11")), pies);
  otherWindowHooks() = installed;
}

}  // namespace
}  // namespace editor_test
