#pragma once
// A temporary program folder with a 2.0.0 recipe database opened as
// gdbRecipes (starter rows: languages, empty entries, common units, portion
// units, categories, chefs 0 and 1), the shipped interface texts, the window
// layer's fakes and helpers to add rows, read values and take screenshots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/texts.h"
#include "lists/fmEdit.h"
#include "lists/name_entry.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/jet/dao.h"
#include "platform/text/text_server.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "starter_rows.h"
#include "support/temp_folder.h"

namespace lists_test {

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useListsCatalogue();
    glngUILanguage = 1;
    gstrProgramPath = temp.path().string() + "/";
    gstrDatabasePath = gstrProgramPath;
    gstrDatabaseName = "Recipes.cmc";
    gdbRecipes = fixtures::createRecipeDatabase(gstrDatabasePath + gstrDatabaseName, schema::Version::V200);
    gblnDatabaseOpen = true;
    glngDefaultLanguage = 1;
    glngRecipeLanguage = 1;
    gblnSound = true;
    glngShopCode = 0;
    gintPrintMode = 0;
    gstrEditText.clear();
  }
  void TearDown() override {
    vb::releaseAll();
    fakes.verify();
    gdbRecipes.Close();
    gdbRecipes = jet::Database();
    gblnDatabaseOpen = false;
    text::TextServer::useCatalogueFile("");
  }

  // The shipped catalogue.
  void useListsCatalogue() {
    text::TextServer::useCatalogueFile(testing_support::sourceDir() + "/resources/texts/texts.tsv");
  }
  void insert(const std::string& table, std::initializer_list<std::pair<const char*, vb::Variant>> values) {
    schema::insertRow(gdbRecipes, table, values);
  }
  // An English recipe with the empty category and portion unit, chef 0.
  void addRecipe(long code, const std::string& name, long portionUnit = -1, long chef = 0, long category = -1) {
    insert("Recipe", {{"Code", code},
                      {"Name", name},
                      {"Category", category == -1 ? schema::emptyCategoryCode(1) : category},
                      {"PortionValue", 4.0},
                      {"PortionUnit", portionUnit == -1 ? schema::emptyPortionUnitCode(1) : portionUnit},
                      {"Language", 1L},
                      {"Selected", false},
                      {"SourceNum", chef},
                      {"Counter", 0L},
                      {"Value", 0L},
                      {"Main", true}});
  }
  void addLine(long recipe, const std::string& name, double qty, long position, long unit) {
    insert("Details", {{"CodeRecipe", recipe},
                       {"Name", name},
                       {"Type", 1L},
                       {"Qty", qty},
                       {"Position", position},
                       {"Unit", unit},
                       {"SecondCode", 0L}});
  }
  // Shows a window modeless, as the tests drive it.
  template <class T>
  T& open() {
    T& f = vb::form<T>();
    f.Show();
    vb::DoEvents();
    return f;
  }
  // The first value of the first row of `sql` (Null when there is no row).
  vb::Variant scalar(const std::string& sql) {
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    vb::Variant v = rs.Eof() ? vb::Variant::null() : rs.Fields(0).Value();
    rs.Close();
    return v;
  }
  long count(const std::string& sql) { return vb::CLng(scalar(sql)); }
  // The first column of every row of `sql`, as text.
  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> values;
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) values.push_back(vb::CStr(vb::nullTo(rs.Fields(0).Value(), "")));
    rs.Close();
    return values;
  }
  // Every row of `sql` as its fields joined by "|" (Null as "").
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> values;
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int i = 0; i < rs.Fields().Count(); ++i)
        row += (i ? "|" : "") + vb::CStr(vb::nullTo(rs.Fields(i).Value(), ""));
      values.push_back(row);
    }
    rs.Close();
    return values;
  }
  // The displayed texts of one column of a grid, top to bottom.
  static std::vector<std::string> gridColumn(vb::DataGrid& grid, int col) {
    std::vector<std::string> cells;
    for (long r = 0; r < grid.Rows(); ++r) cells.push_back(grid.cellDisplay(r, col));
    return cells;
  }
  // The row of a grid whose column `col` shows `text` (-1 when none).
  static long rowOf(vb::DataGrid& grid, int col, const std::string& text) {
    for (long r = 0; r < grid.Rows(); ++r)
      if (grid.cellDisplay(r, col) == text) return r;
    return -1;
  }
  // The name entry dialog answers `answer` by typing it and pressing OK;
  // `seen` receives the text it was opened with.
  void answerName(const std::string& answer, std::string* seen = nullptr) {
    fakes.modal.expect<fmEdit>([answer, seen](fmEdit& e) {
      if (seen) *seen = e.txEdit.Text();
      vb::test::replaceText(e.txEdit, answer);
      e.cmdOK.click();
    });
  }
  void cancelName() {
    fakes.modal.expect<fmEdit>([](fmEdit& e) { e.cmdCancel.click(); });
  }
  // Renders a window to <build>/screens/<name>.png.
  static void screenshot(vb::Form& form, const std::string& name) {
    const char* build = std::getenv("COOKVAULT_BUILD_DIR");
    const std::string folder = std::string(build && *build ? build : ".") + "/screens/";
    EXPECT_TRUE(vb::renderToPng(form, folder + name + ".png")) << name;
  }

  testing_support::TempFolder temp;
  vb::test::GTestFakes fakes;
};

}  // namespace lists_test
