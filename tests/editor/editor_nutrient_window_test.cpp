// The nutrient-link lines and the USDA food link dialog, on the tiny
// nutrient database.

#include "data/connection.h"
#include "data/texts.h"
#include "editor/fmUSDANutrient.h"
#include "editor/picture_hand_over.h"
#include "editor_env.h"
#include "platform/forms/render.h"

namespace editor_test {
namespace {

constexpr int ColQty = 2, ColName = 4, ColLink = 5, ColUnitName = 10;

class NutrientTest : public EditorTest {
 protected:
  // The database must be created before its tables can be linked, and a failed link stops the
  // set-up there. The globals outlive a window, so they are set anew for each test.
  void SetUp() override {
    EditorTest::SetUp();
    fixtures::createTinyNutrientDatabase(gstrProgramPath + NutrientDatabaseName);
    ASSERT_TRUE(fctLinkNutrientTables());
    gblnNutrientDB = true;
    gblnUSDAInstructions = false;
    glngUSDACode = 0;
  }
  // Finds the line by position alone, without the recipe, so a test must not use one position for
  // two lines. Null arguments become SQL Null, and the weight is the same for each link.
  void link(long position, const vb::Variant& codeN, const vb::Variant& msreNo, const vb::Variant& qtyW) {
    gdbRecipes.Execute("UPDATE Details SET CodeN = " + text(codeN) + ", MsreNo = " + text(msreNo) +
                       ", QtyW = " + text(qtyW) + ", Weight = 14.2 WHERE Position = " + std::to_string(position));
  }
  static std::string text(const vb::Variant& v) { return v.isNull() ? "Null" : vb::CStr(v); }
  fmEditRecipe& openNutrients() {
    fmEditRecipe& e = openEditor(11);
    e.tabDetails.clickTab(5);
    return e;
  }
};

TEST_F(NutrientTest, LinkCellShowsTheStateOfEachLine) {
  addRecipe(11, "Pie", 4);
  for (long p = 1; p <= 4; ++p) addLine(11, "butter", 0.5, p);
  link(1, 1001L, 2L, 3L);
  link(2, 1001L, vb::Variant::null(), 3L);
  link(3, 1001L, 2L, 0L);
  fmEditRecipe& e = openNutrients();
  // A link with food, measure and number shows the food's name in the OK style. Without a measure
  // the name stays but in the KO style, with 0 measures the food's code shows instead, and an
  // unlinked line shows nothing.
  struct Row {
    std::string link, style, measure;
  } expected[] = {{"Butter, salted", "ChaineStyleOK", "tbsp"},
                  {"Butter, salted", "ChaineStyleKO", ""},
                  {"1001", "", "tbsp"},
                  {"", "", ""}};
  for (long row = 0; row < 4; ++row) {
    EXPECT_EQ(e.ssItemNut.cellDisplay(row, ColLink), expected[row].link) << row;
    EXPECT_EQ(e.ssItemNut.cellStyle(row, ColLink), expected[row].style) << row;
    EXPECT_EQ(e.ssItemNut.cellDisplay(row, ColUnitName), expected[row].measure) << row;
  }
  EXPECT_EQ(e.control<vb::Label>("lbServingSize", 1).Caption(), "1 serving");
  EXPECT_NE(e.control<vb::Label>("lbCalories", 1).Caption(), "0");
  e.userResize(9600, 7800);
  vb::renderToPng(e, screens() + "/fmEditRecipe-nutrients.png");
}

TEST_F(NutrientTest, SearchNeedsTextAndMatchesEveryTerm) {
  addRecipe(11, "Pie", 4);
  addLine(11, "onion", 1, 1);
  fmEditRecipe& e = openNutrients();
  fakes.modal.expect<fmUSDANutrient>([&](fmUSDANutrient& d) {
    EXPECT_EQ(d.txSearch.Text(), "");
    // This is the low form, before any search. For a line already linked the dialog opens at 7500,
    // as the relinking test checks.
    EXPECT_EQ(d.Height(), 1815);
    fakes.msgbox.expect(vb::vbExclamation, fctGetText(9612));
    // Stars alone count as no text and bring message 9612. A comma separates terms: "ONION,raw"
    // finds the food holding both, whatever the case, while a lone comma leaves no term to narrow
    // the search and lists three foods.
    vb::test::replaceText(d.txSearch, "**");
    d.cmdSearch.click();
    vb::test::replaceText(d.txSearch, "ONION,raw");
    d.cmdSearch.click();
    ASSERT_EQ(d.ssNut.Rows(), 1);
    EXPECT_EQ(d.ssNut.cellDisplay(0, 1), "Onions, raw");
    vb::test::replaceText(d.txSearch, ",");
    d.cmdSearch.click();
    EXPECT_EQ(d.ssNut.Rows(), 3);
    d.cmdInstr.click();
    EXPECT_EQ(d.Width(), 10620);
    EXPECT_EQ(d.cmdInstr.Caption(), "C&lose instr. <<");
    d.ssNut.clickRow(1);
    EXPECT_TRUE(d.fraWeight.Visible());
    vb::renderToPng(d, screens() + "/fmUSDANutrient.png");
    d.cmdCancel.click();
  });
  e.tlbarItemNut.clickButton("LinkUsda");
  // Cancelling leaves the line unlinked, but the opened instructions are still remembered in the
  // global.
  EXPECT_TRUE(gblnUSDAInstructions);
  EXPECT_TRUE(value("SELECT CodeN FROM Details WHERE Position = 1").isNull());
}

TEST_F(NutrientTest, LinkingWritesTheLineAndNamesAnUnnamedOne) {
  addRecipe(11, "Pie", 4);
  // The name is null so that linking can fill it with the food's name; the named line in the
  // relinking test keeps its own.
  addLine(11, vb::Variant::null(), 0.5, 5);
  fmEditRecipe& e = openNutrients();
  e.ssItemNut.clickRow(0);
  fakes.modal.expect<fmUSDANutrient>([&](fmUSDANutrient& d) {
    vb::test::replaceText(d.txSearch, "butter");
    d.cmdSearch.click();
    d.ssNut.clickRow(0);
    d.sscmbNutUnit.chooseRow(d.sscmbNutUnit.list().findDisplay("tbsp"));
    // The text "two" is refused and the dialog stays open, so the same handler can type 2 and link
    // again.
    fakes.msgbox.expect(vb::vbExclamation, fctGetText(9601));
    vb::test::replaceText(d.txWeight, "two");
    d.cmdLink.click();
    vb::test::replaceText(d.txWeight, "2");
    d.cmdLink.click();
  });
  e.tlbarItemNut.clickButton("LinkUsda");
  EXPECT_EQ(vb::CLng(value("SELECT CodeN FROM Details WHERE Position = 5")), 1001);
  EXPECT_EQ(vb::CLng(value("SELECT MsreNo FROM Details WHERE Position = 5")), 2);
  EXPECT_DOUBLE_EQ(vb::CDbl(value("SELECT Weight FROM Details WHERE Position = 5")), 14.2);
  EXPECT_EQ(vb::CDbl(value("SELECT QtyW FROM Details WHERE Position = 5")), 2);
  EXPECT_EQ(vb::CStr(value("SELECT Name FROM Details WHERE Position = 5")), "Butter, salted");
  EXPECT_EQ(e.ssItemNut.cellStyle(0, ColLink), "ChaineStyleOK");
}

TEST_F(NutrientTest, RelinkingWithMoreMeasuresScalesTheQuantity) {
  addRecipe(11, "Pie", 4);
  addLine(11, "butter", 0.5, 1);
  link(1, 1001L, 2L, 2L);
  fmEditRecipe& e = openNutrients();
  e.ssItemNut.clickRow(0);
  EXPECT_EQ(e.ssItemNut.cellDisplay(0, ColQty), "2");
  fakes.modal.expect<fmUSDANutrient>([&](fmUSDANutrient& d) {
    EXPECT_EQ(d.txSearch.Text(), "butter");
    EXPECT_EQ(d.Height(), 7500);
    EXPECT_EQ(d.txWeight.Text(), "2");
    EXPECT_EQ(d.sscmbNutUnit.Text(), "tbsp");
    vb::test::replaceText(d.txWeight, "3");
    d.cmdLink.click();
  });
  e.tlbarItemNut.clickButton("LinkUsda");
  // The line had 2 measures for 0.5 per serving, so 3 measures scale it by 3/2 to 0.75.
  EXPECT_DOUBLE_EQ(vb::CDbl(value("SELECT Qty FROM Details WHERE Position = 1")), 0.75);
  EXPECT_EQ(vb::CDbl(value("SELECT QtyW FROM Details WHERE Position = 1")), 3);
  EXPECT_EQ(e.ssItemNut.cellDisplay(0, ColName), "butter");
}

TEST_F(NutrientTest, TypedNumberOfMeasuresRecomputesTheFactsOnce) {
  addRecipe(11, "Pie", 1);
  addLine(11, "butter", 1, 1);
  // This line is unlinked and adds nothing to the facts. It gives a row to click, so that the
  // first line is left and written.
  addLine(11, "salt", 1, 2);
  link(1, 1001L, 2L, 1L);
  fmEditRecipe& e = openNutrients();
  const std::string before = e.control<vb::Label>("lbCalories", 1).Caption();
  e.ssItemNut.clickRow(0, 9);
  e.ssItemNut.typeText("2");
  e.ssItemNut.clickRow(1);
  // The number is read back from the table, so the test does not rely on whether the typed digit
  // replaces the old 1 or joins it.
  const double measures = vb::CDbl(value("SELECT QtyW FROM Details WHERE Position = 1"));
  EXPECT_GT(measures, 1);
  const std::string after = e.control<vb::Label>("lbCalories", 1).Caption();
  // The tolerance leaves room for rounded captions. With whole numbers and 2 measures, the first
  // can be 0.5 off, which doubles to 1, and the second another 0.5: 1.5 in all, within 2.
  EXPECT_NEAR(vb::CDbl(vb::Variant(after)), measures * vb::CDbl(vb::Variant(before)), measures);
}

}  // namespace
}  // namespace editor_test
