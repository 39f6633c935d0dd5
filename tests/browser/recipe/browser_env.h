/*
 * Gives each test its own folder and fresh recipe database, and puts the program's globals into a
 * known state. SetUp creates the folder first, then sets the path globals from which the database
 * file name is built, and only then opens gdbRecipes. The helpers write and count rows through
 * that global, so they work only between SetUp and TearDown. A derived fixture with its own SetUp
 * must call this one first.
 */
#pragma once
// A temporary program folder with a 2.0.0 recipe database opened as
// gdbRecipes, the shipped interface texts (with this window's own texts
// until they are in the shipped file), and helpers to add recipes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/text/text_server.h"
#include "platform/vb/convert.h"
#include "starter_rows.h"

namespace browser_test {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecipeDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("cookvault-browser-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Clears what a run that broke off under the same name may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Photos");
    // The variable must be set in the environment; a path cannot be built from a null pointer.
    const std::filesystem::path source = std::getenv("COOKVAULT_SOURCE_DIR");
    text::TextServer::useCatalogueFile((source / "resources/texts/texts.tsv").string());
    glngUILanguage = 1;
    // The closing slash matters, because file names are appended to this string directly.
    gstrProgramPath = folder.string() + "/";
    gstrDatabasePath = gstrProgramPath;
    gstrDatabaseName = "Recipes.cmc";
    gdbRecipes = fixtures::createRecipeDatabase(gstrDatabasePath + gstrDatabaseName, schema::Version::V200);
    gblnDatabaseOpen = true;
    // Globals outlive a test, so values from the one before are reset here.
    glngCurrentRecipeCode = 0;
    gstrRecipeName.clear();
    gdblServings = 0;
    glngDefaultLanguage = 1;
    glngRecipeLanguage = 1;
    gblnLanguageAsk = false;
    gblnSound = true;
    gintQuantityDisplay = 0;
    gstrDefaultChef.clear();
    gblnShopPanel = false;
    gblnSearchOpen = false;
  }
  void TearDown() override {
    // Closed and released before the folder that holds its file is removed.
    gdbRecipes.Close();
    gdbRecipes = jet::Database();
    gblnDatabaseOpen = false;
    text::TextServer::useCatalogueFile("");
    std::filesystem::remove_all(folder);
  }

  void insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values) {
    schema::insertRow(gdbRecipes, table, values);
  }
  // An English recipe with the empty category, portion unit and chef 0.
  void addRecipe(long code, const std::string& name, double servings = 4, const vb::Variant& note = vb::Variant::null(),
                 const vb::Variant& picture = vb::Variant::null(), bool inBasket = false) {
    insert("Recipe", {{"Code", code},
                      {"Name", name},
                      {"Category", schema::emptyCategoryCode(1)},
                      {"PortionValue", servings},
                      {"PortionUnit", schema::emptyPortionUnitCode(1)},
                      {"Note", note},
                      {"Language", 1L},
                      {"Picture", picture},
                      {"Selected", inBasket},
                      {"SourceNum", 0L},
                      {"Counter", 0L},
                      {"Value", 0L},
                      {"Main", true}});
  }
  // A unit of -1 means none was given, and the empty unit of language 1 is stored.
  void addLine(long recipe, const vb::Variant& name, double qty, long position, long unit = -1) {
    insert("Details", {{"CodeRecipe", recipe},
                       {"Name", name},
                       {"Type", 1L},
                       {"Qty", qty},
                       {"Position", position},
                       {"Unit", unit == -1 ? schema::emptyUnitCode(1) : unit},
                       {"SecondCode", 0L}});
  }
  // Reads the first column of the first row, so the query must yield a number there, as SELECT
  // COUNT(*) does.
  long count(const std::string& sql) {
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    const long n = vb::CLng(rs.Fields(0).Value());
    rs.Close();
    return n;
  }

  std::filesystem::path folder;
};

}  // namespace browser_test
