// Names as long as the database takes them, printed to PDF without a
// printer: every word of every document lies on the page, titles included.

#include <algorithm>
#include <set>
#include <sstream>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "platform/vb/datetime.h"
#include "printing_env.h"
#include "support/pdf_text.h"

namespace {

// 150 characters, the longest recipe name the editor takes.
const std::string LongName =
    "Grandmother's slow-roasted Provencal vegetable and chickpea casserole with saffron, smoked paprika, "
    "preserved lemons, olives and fresh herb dumplings!";

class LongNames : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    printer.installed = false;
    // No margin: the page header has only the printer's edge above the body.
    gintMarginTop = gintMarginBottom = gintMarginLeft = gintMarginRight = 0;
  }
  // The preview in `mode`, printed with its Print button to a PDF file.
  // Keeps the width between the margins, in points.
  std::string printed(int previewMode, const std::string& file) {
    gintPrintMode = previewMode;
    fmPreview& f = vb::form<fmPreview>();
    f.Show();
    const std::string pdf = temp.file(file);
    fakes.files.expectSave(pdf);
    f.tlBarList.clickButton("Print");
    EXPECT_TRUE(fakes.files.done());
    const prn::vsPrinter& p = f.vsPrinter1;
    const prn::Area& area = p.document().printable;
    left = (area.x + p.MarginLeft()) / TwipsPerPoint;
    right = (area.x + area.width - p.MarginRight()) / TwipsPerPoint;
    savePages(p.document(), file);
    vb::release<fmPreview>();
    return pdf;
  }
  // Every word lies on its page between the margins (a cell's text may use
  // its padding), and each word of `names` is printed whole.
  void expectBetweenTheMargins(const std::string& pdf, const std::vector<std::string>& names) const {
    constexpr double Padding = 2.5;
    const testing_support::PdfLayout layout = testing_support::pdfLayout(pdf);
    ASSERT_FALSE(layout.pages.empty()) << pdf;
    std::multiset<std::string> words;
    for (const testing_support::PdfWord& w : layout.words) {
      const testing_support::PdfPage& page = layout.pages[static_cast<std::size_t>(w.page)];
      EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height)
          << pdf << ": \"" << w.text << "\" at " << w.xMin << "-" << w.xMax << " on a page " << page.width << " wide";
      EXPECT_TRUE(w.xMin >= left - Padding && w.xMax <= right + Padding)
          << pdf << ": \"" << w.text << "\" at " << w.xMin << "-" << w.xMax << " between margins at " << left << "-" << right;
      words.insert(w.text);
    }
    for (const std::string& name : names) {
      std::istringstream in(name);
      for (std::string word; in >> word;) EXPECT_TRUE(words.count(word)) << pdf << ": \"" << word << "\" of " << name;
    }
  }

  static constexpr double TwipsPerPoint = 20;
  double left = 0, right = 0;
};

TEST_F(LongNames, RecipeDocumentInEachStyle) {
  const std::string ingredient = "finely chopped flat-leaf parsley, coriander and mint leaves picked from their stalks";
  const std::string step = "Bake " + LongName;
  addRecipe(11, LongName, 4, step + "\xC2\xB6" + step);
  addLine(11, ingredient, 0.5, 1);
  glngCurrentRecipeCode = 11;
  gintProcessChoice = 1;
  gblnNutritionFacts = true;
  for (int style : {0, 1, 2}) {
    gintStyleRecipe = style;
    expectBetweenTheMargins(printed(2, "long-recipe-" + std::to_string(style) + ".pdf"), {LongName, ingredient});
  }
}

TEST_F(LongNames, RecipeListSimpleAndComplete) {
  const long category = fixtures::addCategory(gdbRecipes, "Casseroles, stews and other slow-cooked dishes from the Mediterranean");
  const std::string chef = "Madame Genevieve-Antoinette Bourguignon-Delacroix";
  insert("Source", {{"SourceNum", 7L}, {"Source", chef}});
  addRecipe(11, LongName, 4, vb::Variant::null(), category);
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 7, Picture = \"grandmothers-casserole-01.jpg\"");
  addRecipe(12, "Apple pie", 8);
  // Narrow enough that picture, chef and language must give way as well.
  gintMarginLeft = gintMarginRight = 40;
  for (int style : {0, 1}) {
    gintStyleRecipeList = style;
    // The Complete list's name column may be narrowed to a few letters a line.
    expectBetweenTheMargins(printed(22, "long-list-" + std::to_string(style) + ".pdf"),
                            style == 0 ? std::vector<std::string>{LongName} : std::vector<std::string>{chef});
  }
}

// The list's name and items as long as their fields take them.
TEST_F(LongNames, ShoppingList) {
  const std::string name(40, 'W'), item = "Wholegrain Dijon mustard with white wine, big jar";
  insert("Shop", {{"Code", 11L}, {"Name", name}, {"Date", vb::DateSerial(2026, 3, 14)}});
  insert("Shopping", {{"Code", 11L}, {"Item", item}, {"Qty", 12345.5}, {"Unit", "WWWWWW"}, {"Price", 1234.56}, {"Total", 9876543.21}});
  insert("Shopping", {{"Code", 11L}, {"Item", "Salt"}, {"Qty", 1.0}, {"Unit", "kg"}, {"Price", 0.5}, {"Total", 0.5}});
  glngShopCode = 11;
  expectBetweenTheMargins(printed(12, "long-shopping-list.pdf"), {name, item});
}

}  // namespace
