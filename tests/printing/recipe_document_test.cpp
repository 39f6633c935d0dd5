/*
 * Checks how a recipe is laid out and printed: fields, scaled ingredients, numbered steps, photo
 * and nutrition label in three styles, for one recipe or for the basket. A test writes its rows,
 * sets the globals that choose scope, style and display, and then reads the pages of the preview's
 * document. The preview builds that document when it is loaded, so a test that changes a setting
 * or row must release the form before asking again. Texts are compared in page order, with
 * inSequence looking for neighbouring entries. Quantities are stored per serving, so the printed
 * numbers are the stored ones times the servings.
 */
#include <QImage>
#include <QPainter>

#include "data/connection.h"
#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/quantities.h"
#include "data/window_services.h"
#include <fstream>
#include <cmath>
#include "printing/recipe_steps.h"
#include "printing_env.h"

namespace {

// Holds the codes of a few categories and units, and the sample recipe most of the layout checks
// are made on.
class RecipeDocument : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    // The codes are looked up by name, which needs the database that PrintingTest::SetUp has just
    // opened, so the base call comes first.
    soups = code("SELECT Code FROM Category WHERE Name = 'Soups' AND Language = 1");
    servings = code("SELECT Code FROM PortionUnit WHERE PortionUnit = 'servings' AND Language = 1");
    cup = code("SELECT Code FROM Unit WHERE Name = 'cup' AND Language = 1");
    g = code("SELECT Code FROM Unit WHERE Name = 'g' AND Language = 1");
    // 1 prints the current recipe; tests of the basket set 2 instead.
    gintProcessChoice = 1;
    subFillFractionTables();
  }
  // Onion soup, 4 servings, three lines, three steps.
  void addOnionSoup(long code = 11, bool inBasket = false, const std::string& name = "Onion soup") {
    // The note uses the pilcrow between steps and the currency sign before a private part that
    // must not be printed. The literal is broken before "Add" because A is a hex digit and would
    // otherwise be read as part of the escape.
    addRecipe(code, name, 4,
              "Slice the onions thinly\xC2\xB6Melt the butter; add the onions and cook slowly until golden brown, "
              "about forty minutes, stirring now and then\xC2\xB6" "Add the stock and simmer\xC2\xA4 private note",
              soups, servings, inBasket);
    addLine(code, "onions", 0.5, 1, cup);
    addLine(code, "butter", 12.5, 2, g);
    // Neither quantity nor unit: the line has to print as its name alone.
    addLine(code, "salt", vb::Variant::null(), 3);
  }
  // Writes a picture of the given size into the Photos folder and names it in the recipes. The
  // UPDATE has no WHERE, so it reaches every recipe already added; call this after addRecipe,
  // since recipes added later get no picture.
  void writePhoto(const std::string& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QPainter(&image).fillRect(w / 4, h / 4, w / 2, h / 2, QColor(90, 140, 60));
    image.save(QString::fromStdString(gstrProgramPath + "Photos/" + name));
    gdbRecipes.Execute("UPDATE Recipe SET Picture = \"" + name + "\"");
  }
  // Sets the globals before vb::form, because loading the form is what builds the document. While
  // the form stays loaded, a second call does not ask for a new build, hence the vb::release
  // between calls. The reference points into the form and must not be used after that release.
  const prn::Document& document(long recipe) {
    glngCurrentRecipeCode = recipe;
    gintPrintMode = 2;
    return vb::form<fmPreview>().vsPrinter1.document();
  }
  long soups = 0, servings = 0, cup = 0, g = 0;
};

TEST(RecipeSteps, NoteBecomesNumberedSteps) {
  // P separates steps and E ends the part that is printed. The cases fix the edges: an empty note
  // still gives one empty step, doubled separators keep one empty step between them, a separator
  // at the end adds none, and a line break inside a step becomes a space.
  const std::string P = "\xC2\xB6", E = "\xC2\xA4";
  const struct {
    std::string note;
    std::vector<std::string> steps;
  } cases[] = {
      {"", {""}},
      {"  One step  ", {"One step"}},
      {"Mix" + P + P + P + "Bake", {"Mix", "", "Bake"}},
      {"Stir; taste" + P + "Serve" + E + "never" + P + "shown", {"Stir; taste", "Serve"}},
      {"Line one\r\nstill one" + P, {"Line one still one"}},
  };
  for (const auto& c : cases) EXPECT_EQ(printing::procedureSteps(c.note), c.steps) << c.note;
}

TEST_F(RecipeDocument, StyleZeroPrintsFieldsIngredientsStepsPhotoAndLabel) {
  addOnionSoup();
  gdbRecipes.Execute("UPDATE Recipe SET PreparationTime = \"15 min\"");
  writePhoto("soup.jpg", 400, 300);
  gblnNutritionFacts = true;
  const prn::Document& doc = document(11);
  ASSERT_EQ(doc.pages.size(), 1u);
  const prn::Page& page = doc.pages[0];
  const auto t = texts(page);
  EXPECT_TRUE(inSequence(t, {"Category: Soups", "Preparation Time: 15 min", text(1281) + " 4 servings"}));
  // The recipe has no cooking time, and a field without a value must not leave its caption behind.
  EXPECT_FALSE(page.contains("Cooking Time"));
  // For 4 servings, 0.5 cup becomes 2 and 12.5 g becomes 50; the salt has no number or unit before
  // it.
  EXPECT_TRUE(inSequence(t, {"2", "cup", "onions", "50", "g", "butter", "salt"}));
  EXPECT_TRUE(inSequence(t, {text(1280) + ":", "1.", "Slice the onions thinly", "2."}));
  EXPECT_TRUE(inSequence(t, {"3.", "Add the stock and simmer"}));
  EXPECT_FALSE(page.contains("private note"));
  EXPECT_TRUE(page.contains("Onion soup"));  // page header
  EXPECT_TRUE(inSequence(t, {"Nutrition Facts", "Serving Size: 1 serving"}));
  EXPECT_TRUE(inSequence(t, {"Calories", "0", "Total Fat 0g", "0%", "Vitamin A", "0%"}));
  // The photo sits right of the text block, as high as fields and ingredients.
  ASSERT_EQ(page.pictures.size(), 1u);
  // Positions count from the printable area.
  const double W = doc.printable.width - 2 * 15 * 56.7;
  EXPECT_DOUBLE_EQ(page.pictures[0].x, doc.printable.x + std::floor(0.63 * W) + 15 * 56.7 + 100);
  EXPECT_DOUBLE_EQ(page.pictures[0].y, doc.printable.y + (15 + 6) * 56.7 + 100);
  // A 400 x 300 photo has to keep its 4:3 shape whatever size it is scaled to.
  EXPECT_NEAR(page.pictures[0].width / page.pictures[0].height, 4.0 / 3.0, 0.02);
  savePages(doc, "recipe-style0");
}

TEST_F(RecipeDocument, QuantitiesFollowTheDisplaySetting) {
  addRecipe(11, "Test", 4, vb::Variant::null(), soups, servings);
  // 0.125 x 4 servings is 0.5, shown as "0.50" or as a fraction by the setting. The water's
  // quantity of 0 must leave out the number but keep the unit, so "cup" directly follows "sugar".
  addLine(11, "sugar", 0.125, 1, cup);
  addLine(11, "water", 0.0, 2, cup);
  for (int display : {0, 1}) {
    gintQuantityDisplay = display;
    // Without this the second round would read the document built under the first setting.
    vb::release<fmPreview>();
    const auto t = texts(document(11).pages[0]);
    EXPECT_TRUE(inSequence(t, {display == 1 ? fctQtyToFraction(0.5) : "0.50", "cup", "sugar", "cup", "water"}));
  }
}

// The codes run in a different order from the names, so sorting by code would put Zucchini first
// and fail. Banana soup is in the database but not in the basket, and must stay out.
TEST_F(RecipeDocument, BasketPrintsRecipesByNameEachOnItsOwnPage) {
  addOnionSoup(11, true, "Zucchini soup");
  addOnionSoup(12, true, "Apple soup");
  addOnionSoup(13, true, "Mango soup");
  addOnionSoup(14, false, "Banana soup");
  gintProcessChoice = 2;
  // In this scope the selection decides what is printed, so the current recipe code can be 0.
  const prn::Document& doc = document(0);
  ASSERT_EQ(doc.pages.size(), 3u);
  const char* order[] = {"Apple soup", "Mango soup", "Zucchini soup"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(doc.pages[static_cast<std::size_t>(i)].contains(order[i])) << order[i];
    EXPECT_TRUE(doc.pages[static_cast<std::size_t>(i)].contains("Category: Soups"));
  }
  EXPECT_FALSE(doc.pages[0].contains("Banana"));
}

TEST_F(RecipeDocument, StyleOneWithoutPictureAndStyleTwoWithoutLabel) {
  addOnionSoup();
  gblnNutritionFacts = true;
  gintStyleRecipe = 1;
  const prn::Document& one = document(11);
  EXPECT_TRUE(one.pages[0].pictures.empty());
  EXPECT_TRUE(one.pages[0].contains("Nutrition Facts"));
  // The text starts at the top margin; the steps stand in the right half.
  for (const prn::TextItem& item : one.pages[0].texts) {
    if (item.text == "Category: Soups") {
      // The top margin of 15 and 6 more, in millimetres, plus 100 twips: 1290.7 below the
      // printable area's top, give or take 30.
      EXPECT_NEAR(item.y, one.printable.y + (15 + 6) * 56.7 + 100, 30);
    }
    if (item.text == "Slice the onions thinly") {
      EXPECT_GT(item.x, one.pageWidth / 2 - 200);
    }
  }
  savePages(one, "recipe-style1");

  // From here on the reference one is no longer valid; everything about style 1 has to be checked
  // and saved before.
  vb::release<fmPreview>();
  gintStyleRecipe = 2;
  writePhoto("soup.jpg", 300, 400);
  const prn::Document& two = document(11);
  // The nutrition setting is still on from above, so it is the style that leaves out the label.
  EXPECT_FALSE(two.pages[0].contains("Nutrition Facts"));
  ASSERT_EQ(two.pages[0].pictures.size(), 1u);
  const prn::PictureItem& photo = two.pages[0].pictures[0];
  EXPECT_NEAR(photo.x + photo.width / 2, two.pageWidth / 2, 2);  // centred
  // The photo must end at least 17 mm above the paper's lower edge; the extra twip allows for
  // rounding.
  EXPECT_LE(photo.y + photo.height, two.pageHeight - 17 * 56.7 + 1);
  savePages(two, "recipe-style2");
}

TEST_F(RecipeDocument, MissingOrUnreadablePictureDrawsNothing) {
  addOnionSoup();
  // First a name without a file, then a file whose content is no picture. Both have to leave the
  // page without a photo and still produce the document.
  gdbRecipes.Execute("UPDATE Recipe SET Picture = \"gone.jpg\"");
  EXPECT_TRUE(document(11).pages[0].pictures.empty());
  vb::release<fmPreview>();
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the preview reads it.
  std::ofstream(gstrProgramPath + "Photos/broken.jpg") << "not a picture";
  gdbRecipes.Execute("UPDATE Recipe SET Picture = \"broken.jpg\"");
  EXPECT_TRUE(document(11).pages[0].pictures.empty());
}

TEST_F(RecipeDocument, LongRecipeRunsOntoANewPageAndKeepsTheLabelTogether) {
  std::string note;
  for (int i = 1; i <= 60; ++i) note += "Step number " + std::to_string(i) + " of a long procedure\xC2\xB6";
  addRecipe(11, "Long one", 4, note, soups, servings);
  gblnNutritionFacts = true;
  const prn::Document& doc = document(11);
  ASSERT_GE(doc.pages.size(), 2u);
  // The page header with the recipe's name is repeated on the pages that follow the first.
  EXPECT_TRUE(doc.pages[1].contains("Long one"));
  const prn::Page& last = doc.pages.back();
  // The label's heading and one of its later rows are both looked for on the last page, which
  // shows that the page break did not cut the label in two.
  EXPECT_TRUE(last.contains("Nutrition Facts"));
  EXPECT_TRUE(last.contains("Iron"));
  EXPECT_TRUE(inSequence(texts(doc.pages[0]), {"10.", "Step number 10 of a long procedure"}));
}

TEST_F(RecipeDocument, NoScopeBuildsNoDocument) {
  addOnionSoup();
  gintProcessChoice = 0;
  // The form is loaded in mode 0 and only then switched to 2, so that the explicit call below is
  // the build being tested. With no scope chosen it has to return false and leave no pages.
  gintPrintMode = 0;
  fmPreview& f = vb::form<fmPreview>();
  gintPrintMode = 2;
  long code = 11;
  EXPECT_FALSE(f.functionPrintSingleMultipleDocument(code));
  EXPECT_EQ(f.vsPrinter1.PageCount(), 0);
}

TEST_F(RecipeDocument, PrintWithoutPreviewGoesToThePrinterThroughTheHandler) {
  addOnionSoup();
  glngCurrentRecipeCode = 11;
  // Mode 1 prints directly: the document reaches the printer without a preview, and the form used
  // on the way must be unloaded again afterwards.
  gintPrintMode = 1;
  subPrintCurrentSelection();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_TRUE(printer.printed[0].pages[0].contains("Onion soup"));
  EXPECT_FALSE(vb::isLoaded<fmPreview>());
}

// A merge can leave references to rows that are gone: the recipe and the
// line still print, with empty text where the name would be.
TEST_F(RecipeDocument, MissingCategoryPortionUnitOrUnitLeavesTheTextEmpty) {
  addRecipe(11, "Lost soup", 4, vb::Variant::null(), 9999, 9999, true);  // no such category or portion unit
  addLine(11, "onions", 0.5, 1, cup);
  addLine(11, "salt", 0.25, 2, 9999);  // no such unit
  addOnionSoup(12, true);
  const prn::Document& one = document(11);
  ASSERT_EQ(one.pages.size(), 1u);
  const auto t = texts(one.pages[0]);
  EXPECT_TRUE(one.pages[0].contains("Lost soup"));
  // The captions and the number stay; only the missing names are empty, which leaves the space
  // after "4" at the end of the text.
  EXPECT_TRUE(inSequence(t, {"Category: ", text(1281) + " 4 "}));
  // 0.25 x 4 gives the "1" before salt, and no unit text stands between them.
  EXPECT_TRUE(inSequence(t, {"2", "cup", "onions", "1", "salt"}));

  vb::release<fmPreview>();
  // The same broken references once more, now through the basket: the recipe must keep its page
  // and not vanish from the selection.
  gintProcessChoice = 2;
  const prn::Document& basket = document(0);
  ASSERT_EQ(basket.pages.size(), 2u);
  EXPECT_TRUE(basket.pages[0].contains("salt"));
  EXPECT_TRUE(basket.pages[1].contains("Onion soup"));
}

TEST_F(RecipeDocument, NamesWithBarsAndSemicolonsPrintAsTyped) {
  addRecipe(11, "Fish | chips; peas", 2, "Fry | drain\xC2\xB6Serve", soups, servings);
  addLine(11, "salt; pepper | herbs", 1.0, 1, g);
  addLine(11, "oil", 1.0, 2, cup);
  const prn::Page& page = document(11).pages.at(0);
  const auto t = texts(page);
  // A bar or semicolon in a name must not cut it into several texts: each name comes out as one
  // entry, beside its own quantity and unit.
  EXPECT_TRUE(inSequence(t, {"2", "g", "salt; pepper | herbs", "2", "cup", "oil"}));
  EXPECT_TRUE(inSequence(t, {"1.", "Fry | drain", "2.", "Serve"}));
  EXPECT_TRUE(page.contains("Fish | chips; peas")) << ::testing::PrintToString(t);  // the page header, whole
}

// The label of a recipe linked to USDA foods carries that recipe's totals
// per serving: weight x value per 100 g x measures, over the servings.
TEST_F(RecipeDocument, NutritionLabelShowsTheTotalsOfTheLinkedFoods) {
  // The nutrient database must lie in the program folder before its tables are linked.
  fixtures::createTinyNutrientDatabase(gstrProgramPath + "Cvs_Nut.mdb");
  ASSERT_TRUE(fctLinkNutrientTables());
  addRecipe(11, "Shortbread", 2, "Rub the butter into the flour", soups, servings);
  // Adds an ingredient tied to a food and one of its measures. QtyW holds the measures for the
  // whole recipe, while Qty is per serving, hence the division by the 2 servings: 4 tablespoons
  // are stored as 2.
  auto linked = [&](long position, const char* name, long food, long measure, double weight, double measures) {
    insert("Details", {{"CodeRecipe", 11L}, {"Name", name}, {"Type", 1L}, {"Qty", measures / 2}, {"Position", position},
                       {"Unit", cup}, {"SecondCode", 0L}, {"CodeN", food}, {"MsreNo", measure}, {"Weight", weight},
                       {"QtyW", measures}});
  };
  linked(1, "butter", 1001, 2, 14.2, 4);   // 4 tbsp of salted butter
  linked(2, "flour", 20081, 1, 125, 2);    // 2 cups of flour
  gdblServings = 7;  // the recipe window shows another recipe
  gblnNutritionFacts = true;
  // Building the document also runs the nutrient computation, which leaves its totals in the
  // globals compared at the end.
  const auto t = texts(document(11).pages.at(0));
  // (14.2 x 717 x 4 + 125 x 364 x 2) / 100 / 2 = 658.6 kcal; fat 24.26 g
  // (37 % of 65 g); protein 13.15 g (26 % of 50 g); carbohydrates 95.4 g.
  EXPECT_TRUE(inSequence(t, {"Calories", "659"})) << ::testing::PrintToString(t);
  EXPECT_TRUE(inSequence(t, {"Total Fat 24g", "37%"}));
  // 95.4 g is 31.8 % of 300 g, rounded to 32.
  EXPECT_TRUE(inSequence(t, {"Total Carbohydrates 95g", "32%"}));
  EXPECT_TRUE(inSequence(t, {"Protein 13g", "26%"}));
  // The same values the nutrient computation gives, and the window's
  // servings are left as they were.
  EXPECT_NEAR(gdblCalories, 658.628, 0.001);
  EXPECT_NEAR(gdblTotFat, 24.26024, 0.0001);
  EXPECT_NEAR(gdblProtein, 13.1539, 0.0001);
  EXPECT_EQ(gdblServings, 7);
}

}  // namespace
