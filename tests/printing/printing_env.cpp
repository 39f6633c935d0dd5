/*
 * Sets up and clears away the world a printing test runs in: a temporary program folder, a new
 * recipe database, the text catalogue and the globals the printing code reads. Tests then add rows
 * through insert, addRecipe and addLine, look up codes with code, and open the preview, which
 * reads the same globals. Since those globals outlive a test, SetUp gives each of them a known
 * value again, and TearDown closes what was opened.
 */
#include "printing_env.h"

#include <filesystem>

#include "data/globals.h"
#include "data/texts.h"
#include "platform/jet/dao.h"
#include "platform/print/output.h"
#include "platform/print/vs_printer.h"
#include "platform/text/text_server.h"
#include "platform/vb/convert.h"
#include "starter_rows.h"

void PrintingTest::SetUp() {
  const std::string program = temp.path().string() + "/";
  // Creates the program folder's Photos subfolder, where tests put recipe pictures.
  std::filesystem::create_directories(program + "Photos");
  text::TextServer::useCatalogueFile(testing_support::sourceDir() + "/resources/texts/texts.tsv");
  glngUILanguage = 1;
  gstrProgramPath = program;
  gstrDatabasePath = program;
  gstrDatabaseName = "Recipes.cmc";
  gdbRecipes = fixtures::createRecipeDatabase(program + "Recipes.cmc", schema::Version::V200);
  gblnDatabaseOpen = true;
  gstrPrintFont = "DejaVu Sans";
  gintMarginTop = gintMarginBottom = gintMarginLeft = gintMarginRight = 15;
  gintStyleRecipe = 0;
  gintStyleRecipeList = 0;
  gblnNutritionFacts = false;
  gintQuantityDisplay = 0;
  gintPrintMode = 0;
  gstrPrinterDevice.clear();
  gstrPrinterPort.clear();
}

void PrintingTest::TearDown() {
  // Forms go first, while the database they may still be using is open.
  vb::releaseAll();
  gdbRecipes.Close();
  gdbRecipes = jet::Database();
  gblnDatabaseOpen = false;
  text::TextServer::useCatalogueFile("");
}

void PrintingTest::insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values) {
  schema::insertRow(gdbRecipes, table, values);
}

void PrintingTest::addRecipe(long code, const std::string& name, double servings, const vb::Variant& note,
                             long category, long portionUnit, bool inBasket) {
  // The columns beyond the parameters get fixed values, so a test names only what it is about.
  insert("Recipe", {{"Code", code},
                    {"Name", name},
                    {"Category", category ? category : schema::emptyCategoryCode(1)},
                    {"PortionValue", servings},
                    {"PortionUnit", portionUnit ? portionUnit : schema::emptyPortionUnitCode(1)},
                    {"Note", note},
                    {"Language", 1L},
                    {"Selected", inBasket},
                    {"SourceNum", 0L},
                    {"Counter", 0L},
                    {"Value", 0L},
                    {"Main", true}});
}

// The quantity is per serving: 0.5 in a recipe for 4 prints as 2. A null quantity prints no
// number.
void PrintingTest::addLine(long recipe, const vb::Variant& name, const vb::Variant& qty, long position, long unit) {
  insert("Details", {{"CodeRecipe", recipe},
                     {"Name", name},
                     {"Type", 1L},
                     {"Qty", qty},
                     {"Position", position},
                     {"Unit", unit ? unit : schema::emptyUnitCode(1)},
                     {"SecondCode", 0L}});
}

// Returns the first column of the first row, so the query has to match a row and name the code
// first.
long PrintingTest::code(const std::string& sql) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  const long n = vb::CLng(rs.Fields(0).Value());
  rs.Close();
  return n;
}

void PrintingTest::savePages(const prn::Document& doc, const std::string& name) {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  // An unset or empty variable falls back to the current folder. Files count from 1 while pages
  // count from 0, so page 0 of "x" becomes x-1.png.
  const std::string folder = std::string(build && *build ? build : ".") + "/screens/";
  for (std::size_t i = 0; i < doc.pages.size(); ++i)
    EXPECT_TRUE(prn::renderPagePng(doc, static_cast<int>(i), folder + name + "-" + std::to_string(i + 1) + ".png"));
}

std::string PrintingTest::text(long number) const { return fctGetText(number); }

bool inSequence(const std::vector<std::string>& texts, const std::vector<std::string>& wanted) {
  if (wanted.empty()) return true;
  // Adding on the left keeps the test right when wanted is longer than texts; subtracting the
  // unsigned sizes would wrap round to a huge bound.
  for (std::size_t i = 0; i + wanted.size() <= texts.size(); ++i) {
    std::size_t k = 0;
    while (k < wanted.size() && texts[i + k] == wanted[k]) ++k;
    if (k == wanted.size()) return true;
  }
  return false;
}
