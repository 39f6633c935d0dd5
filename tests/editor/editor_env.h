/*
 * Gives each editor test its own folder, database and set of global values, and takes them down
 * again afterwards. A test usually adds a recipe and its lines, opens the editor on it, works the
 * form and then reads the database through the query helpers. The editor takes its input from
 * globals, so SetUp assigns them anew for each test.
 */
#pragma once
// A temporary program folder with a 2.0.0 recipe database opened as
// gdbRecipes, the shipped interface texts, scripted services, and helpers to
// add recipes and open the editor on one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "editor/fmEditRecipe.h"
#include "platform/forms/testing_gtest.h"
#include "platform/jet/dao.h"
#include "platform/text/text_server.h"
#include "platform/vb/convert.h"
#include "starter_rows.h"

namespace editor_test {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep parallel runs apart, and a folder left by an earlier run
    // with the same id is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("cookvault-editor-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Photos");
    // COOKVAULT_SOURCE_DIR must be set in the environment, since a std::string cannot be built
    // from a null pointer.
    text::TextServer::useCatalogueFile(std::string(std::getenv("COOKVAULT_SOURCE_DIR")) + "/resources/texts/texts.tsv");
    glngUILanguage = 1;
    gstrProgramPath = folder.string() + "/";
    gstrDatabasePath = gstrProgramPath;
    gstrDatabaseName = "Recipes.cmc";
    gdbRecipes = fixtures::createRecipeDatabase(gstrDatabasePath + gstrDatabaseName, schema::Version::V200);
    gblnDatabaseOpen = true;
    gblnNutrientDB = false;
    glngCurrentRecipeCode = 0;
    gdblServings = 0;
    glngRecipeLanguage = 1;
    gblnSound = true;
  }
  void TearDown() override {
    // The forms are released while the database is still open, and the folder is deleted last,
    // after the database file has been closed.
    vb::releaseAll();
    gdbRecipes.Close();
    gdbRecipes = jet::Database();
    gblnDatabaseOpen = false;
    text::TextServer::useCatalogueFile("");
    std::filesystem::remove_all(folder);
  }

  void insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values) {
    schema::insertRow(gdbRecipes, table, values);
  }
  // An English recipe with the empty category and portion unit and chef 0.
  void addRecipe(long code, const std::string& name, double servings = 4, const vb::Variant& note = vb::Variant::null(),
                 const vb::Variant& picture = vb::Variant::null(), long chef = 0) {
    insert("Recipe", {{"Code", code},
                      {"Name", name},
                      {"Category", schema::emptyCategoryCode(1)},
                      {"PortionValue", servings},
                      {"PortionUnit", schema::emptyPortionUnitCode(1)},
                      {"Note", note},
                      {"Language", 1L},
                      {"Picture", picture},
                      {"Selected", false},
                      {"SourceNum", chef},
                      {"Counter", 0L},
                      {"Value", 0L},
                      {"Main", true}});
  }
  // A unit of -1 stands for the empty unit of language 1, so it cannot be passed on as a unit code
  // itself.
  void addLine(long recipe, const vb::Variant& name, double qty, long position, long unit = -1) {
    insert("Details", {{"CodeRecipe", recipe},
                       {"Name", name},
                       {"Type", 1L},
                       {"Qty", qty},
                       {"Position", position},
                       {"Unit", unit == -1 ? schema::emptyUnitCode(1) : unit},
                       {"SecondCode", 0L}});
  }
  // Returns the first column of the first row. Null can mean either that no row matched or that
  // the field itself is null.
  vb::Variant value(const std::string& sql) {
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    const vb::Variant v = rs.Eof() ? vb::Variant::null() : rs.Fields(0).Value();
    rs.Close();
    return v;
  }
  // Meant for COUNT queries, which return a row with 0 even when nothing matches.
  long count(const std::string& sql) { return vb::CLng(value(sql)); }

  // The editor on recipe `code`, shown (modeless, so that the test drives it).
  fmEditRecipe& openEditor(long code) {
    // The recipe code is passed through this global, so it has to be set before the form is
    // fetched and shown.
    glngCurrentRecipeCode = code;
    fmEditRecipe& editor = vb::form<fmEditRecipe>();
    editor.Show();
    return editor;
  }
  // This folder lies in the build directory, not in the temporary folder, so its contents remain
  // after TearDown. COOKVAULT_BUILD_DIR must be set.
  std::string screens() {
    const std::string dir = std::string(std::getenv("COOKVAULT_BUILD_DIR")) + "/screens";
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path folder;
  // As a member, this lives until after TearDown, so the fakes are still in place while the forms
  // are released.
  vb::test::GTestFakes fakes;
};

}  // namespace editor_test
