/*
 * Prints the recipe list through the preview form, in a simple and a complete style, and checks
 * what lands on the pages: order of texts, page shape, column widths and page breaks. Recipes go
 * into the database first; `list` then sets the style and mode globals and only after that fetches
 * the form, whose printer control holds the finished document. The document comes back by
 * reference, so it is of use only while that form stays loaded.
 */
#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "platform/vb/convert.h"
#include "printing_env.h"
#include "starter_rows.h"

namespace {

class RecipeListDocument : public PrintingTest {
 protected:
  const prn::Document& list(int style) {
    gintStyleRecipeList = style;
    gintPrintMode = 22;
    return vb::form<fmPreview>().vsPrinter1.document();
  }
  // The width of the first text item that starts with `text`.
  static double widthOf(const prn::Page& page, const std::string& text) {
    for (const prn::TextItem& t : page.texts)
      if (t.text.rfind(text, 0) == 0) return t.width;
    // A text that is not found gives -1, which no real width equals, so a missing heading fails
    // the width checks.
    return -1;
  }
};

TEST_F(RecipeListDocument, SimpleListHasEveryRecipeByNameAlsoWithMissingReferences) {
  addRecipe(11, "Onion soup", 4);
  addRecipe(12, "Apple pie", 8);
  addRecipe(13, "Mystery stew", 2.5, vb::Variant::null(), 9999, 9999);  // no such category or unit
  const prn::Document& doc = list(0);
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_LT(doc.pageWidth, doc.pageHeight);
  const auto t = texts(doc.pages[0]);
  EXPECT_TRUE(inSequence(t, {"Recipe Name", "Yield", "Unit", "Apple pie", "8", "Mystery stew", "2.5", "Onion soup", "4"}));
  EXPECT_EQ(vb::form<fmPreview>().documentTitle(), "Recipe List");
  for (const prn::TextItem& item : doc.pages[0].texts)
    if (item.text == "2.5") {
      EXPECT_EQ(item.align, prn::Align::Right);
    }
  savePages(doc, "recipe-list-simple");
}

// Category, then name give way to their floor; what is still too wide is
// taken from picture, source and language, so the table keeps between the
// margins.
TEST_F(RecipeListDocument, CompleteListIsLandscapeAndShrinksCategoryThenNameThenTheRest) {
  const long category = fixtures::addCategory(gdbRecipes, "Soups and broths of the whole wide world");
  addRecipe(11, "A very long recipe name that would not fit on a narrow page at all", 4, vb::Variant::null(), category);
  // Must be set before `list`, which returns a document that is already laid out.
  gintMarginLeft = gintMarginRight = 100;
  const prn::Document& doc = list(1);
  EXPECT_GT(doc.pageWidth, doc.pageHeight);
  const prn::Page& page = doc.pages[0];
  EXPECT_TRUE(inSequence(texts(page), {"Yield", text(1522)}));
  // Both gave way to their floor of 500 twips (less the cell's padding).
  EXPECT_DOUBLE_EQ(widthOf(page, "Cat"), 500 - 80);
  EXPECT_DOUBLE_EQ(widthOf(page, "Rec"), 500 - 80);
  const double right = doc.printable.x + doc.printable.width - vb::form<fmPreview>().vsPrinter1.MarginRight();
  for (const prn::TextItem& t : page.texts) EXPECT_LE(t.x + t.width, right) << t.text;
  EXPECT_TRUE(page.contains("English"));
}

TEST_F(RecipeListDocument, NoRecipeGivesFalseWithoutMessage) {
  // The form is fetched under mode 0 and mode 22 is set afterwards, so the direct call below is
  // what asks for the list and gives the result to check.
  gintPrintMode = 0;
  fmPreview& f = vb::form<fmPreview>();
  gintPrintMode = 22;
  EXPECT_FALSE(vb::CBool(f.fctPrintRecipeList()));
}

TEST_F(RecipeListDocument, ManyRecipesRunOntoFurtherPages) {
  // Names run from 1000 to 1149, all with four digits, so order by name equals order by number and
  // 1149 must come last.
  for (long i = 0; i < 150; ++i) addRecipe(11 + i, "Recipe " + std::to_string(1000 + i), 4);
  const prn::Document& doc = list(1);
  ASSERT_GE(doc.pages.size(), 2u);
  EXPECT_TRUE(doc.pages[1].contains("Recipe List"));
  EXPECT_TRUE(doc.pages.back().contains("Recipe 1149"));
  savePages(doc, "recipe-list-complete");
}

// "|" and ";" in a name would split or end the row.
TEST_F(RecipeListDocument, NamesWithBarsAndSemicolonsPrintAsTyped) {
  const long category = fixtures::addCategory(gdbRecipes, "Fish | seafood");
  addRecipe(11, "Fish | chips; peas", 2, vb::Variant::null(), category);
  addRecipe(12, "Zest", 1);
  for (int style : {0, 1}) {
    // Drops the form of the pass before, so that the new style is printed by a fresh one.
    vb::release<fmPreview>();
    const auto t = texts(list(style).pages.at(0));
    const std::vector<std::string> row = style == 0 ? std::vector<std::string>{"Fish | chips; peas", "2", "Zest", "1"}
                                                    : std::vector<std::string>{"Fish | chips; peas", "Fish | seafood", "2"};
    EXPECT_TRUE(inSequence(t, row)) << style;
  }
}

}  // namespace
