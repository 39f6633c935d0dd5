/*
 * Builds and tears down the surroundings in which the tests run the program, and gives them
 * helpers to drive its windows and read its data. SetUp lays out a temporary program folder,
 * writes the settings file naming it and resets the globals that outlive a test; startProgram
 * comes after that. The window helpers and the queries through gdbRecipes need a started program,
 * while fileNumber opens the database file by itself. TearDown undoes the process-wide state, so
 * that the next test in the same process begins afresh.
 */
#include "app_env.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "platform/forms/render.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/typed_number.h"
#include "user_input.h"
#include "platform/settings/registry.h"
#include "shell/printer_devices.h"
#include "shell/fmMain.h"
#include "shell/startup.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/picture_hand_over.h"
#endif

namespace fs = std::filesystem;

namespace {

std::string buildDir() {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  return build && *build ? build : ".";
}

// Copies `from` to `to` when it exists.
bool copyIfThere(const fs::path& from, const fs::path& to) {
  // With an error code the filesystem calls report failure instead of throwing, so false means
  // either a missing source or a failed copy.
  std::error_code ec;
  if (!fs::exists(from, ec)) return false;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

// The program folder as the installation lays it out: the database beside
// the program's own files, Inbox, Outbox and Photos.
void AppFlow::SetUp() {
  // The trailing slash matters: file names are appended to both paths as plain text, here and in
  // the tests.
  program = temp.path().string() + "/program/";
  data = program;
  for (const char* folder : {"Inbox", "Outbox", "Photos"}) fs::create_directories(program + folder);
  copyIfThere(testing_support::sourceDir() + "/resources/help", program + "help");
  const fs::path shipped = buildDir() + "/resources";
  // Both databases must arrive for `starter` to be true; if the first copy fails, the second is
  // not tried and the fixtures below supply both.
  starter = copyIfThere(shipped / "Recipes.cmc", data + "Recipes.cmc") &&
            copyIfThere(shipped / "Cvs_Nut.mdb", program + "Cvs_Nut.mdb");
  copyIfThere(shipped / "system.mdw", program + "system.mdw");
  copyIfThere(shipped / "Photos", program + "Photos");
  if (!starter) {
    auto db = fixtures::createRecipeDatabase(data + "Recipes.cmc", schema::Version::V200);
    fixtures::addRecipes(db, 12);
    db.Close();
    fixtures::createTinyNutrientDatabase(program + "Cvs_Nut.mdb");
  }
  // Needs `program` and `data` set, as their values are pasted into the settings.
  writeSettings();
  // Called here rather than in a constructor, the virtual localeName() reaches a derived fixture's
  // override.
  locale.emplace(localeName());
  // The window state a fresh process starts with, whatever a test before
  // left in this one.
  gblnShopPanel = false;
  gblnSearchOpen = false;
  glngCurrentRecipeCode = 0;
#ifdef COOKVAULT_APP_HAS_EDITOR
  gstrPicturePath.clear();
#endif
  setPrinterSource([] { return std::vector<sys::PrinterInfo>{{"Laser", "Office", true}}; });
}

void AppFlow::TearDown() {
  vb::releaseAll();
  vb::resetEnded();
  // The temporary folder is a member and outlives TearDown, so the database is closed while its
  // file still exists.
  gdbRecipes.Close();
  gdbRecipes = jet::Database();
  gblnDatabaseOpen = false;
  setWindowHooks(nullptr);
  setPrinterSource(nullptr);
  settings::useSettingsFile("");
  locale.reset();
  vb::setTypedDecimalMark('.');
}

// `extra` lands after the [User] keys, so it must open with its own section header, such as
// "[Email]", or its keys would join [User]. A derived SetUp may call this again before the start
// to rewrite the same file.
void AppFlow::writeSettings(const std::string& extra) {
  settings::useSettingsFile(temp.write(
      "Cookvault.ini", "[Path]\nProgram=" + program + "\nDatabase=" + data +
                           "\nDatabaseName=Recipes.cmc\n[User]\nLanguage=1\nLanguageAsk=N\nSound=N\n" + extra));
}

bool AppFlow::startProgram() { return fctStartProgram(""); }

void AppFlow::fillBasket(int recipes) {
#ifdef COOKVAULT_APP_HAS_BROWSER
  for (int i = 0; i < recipes; ++i) {
    // Next comes before every recipe but the first: for 2 the clicks are add, next, add.
    if (i > 0) vb::form<fmMain>().mnuNextRecipe.click();
    vb::form<fmRecipe2>().tlbBasket.clickButton("AddToBasket");
  }
#else
  (void)recipes;
#endif
}

void AppFlow::screenshot(vb::Form& form, const std::string& name) {
  EXPECT_TRUE(vb::renderToPng(form, buildDir() + "/screens/" + name + ".png")) << name;
}

std::string AppFlow::text(long number) const { return fctGetText(number); }

vb::Variant AppFlow::scalar(const std::string& sql) const {
  auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  // A query without rows gives a default Variant rather than a failure.
  if (rs.Eof()) return vb::Variant();
  return rs.Fields(0).Value();
}

long AppFlow::chooseRecipe(const std::string& name) {
#ifdef COOKVAULT_APP_HAS_BROWSER
  fmRecipe2& r = vb::form<fmRecipe2>();
  // The loop does not stop at a match, so among recipes of the same name the last row clicked
  // stays on show. Without a match nothing is clicked and the current recipe's code is returned.
  for (long row = 0; row < r.ssList.Rows(); ++row)
    if (r.ssList.cellDisplay(row, 1) == name) user::clickCell(r.ssList, row, 1);
  EXPECT_EQ(r.lbRecipeName.Caption(), name);
#endif
  return glngCurrentRecipeCode;
}

std::vector<std::string> rowsOf(const std::string& sql) {
  std::vector<std::string> out;
  auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::string row;
    for (int i = 0; i < rs.Fields().Count(); ++i) {
      const vb::Variant v = rs.Fields(i).Value();
      std::string cell = v.isNull() ? "<null>" : vb::CStr(v);
      // Rounding hides the third decimal: 1.125 becomes 113 / 100 = 1.13. Queries that need it
      // scale first, as with Qty * 1000.
      if (v.isNumber()) cell = vb::CStr(vb::Variant(std::round(vb::CDbl(v) * 100) / 100));
      row += (i ? "|" : "") + cell;
    }
    out.push_back(row);
  }
  return out;
}

double fileNumber(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  double value = -1;
  // Read-only opening fails on a missing file instead of creating an empty one, and each later
  // step runs only if the one before succeeded.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    value = sqlite3_column_double(st, 0);
  // The statement goes before the connection, because sqlite3_close refuses while one is open;
  // both calls accept null after an early failure.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

long AppFlow::count(const std::string& table, const std::string& where) const {
  // COUNT(*) yields a row even for an empty table, so the result is 0 there; `where` is pasted in
  // as SQL, so text values need their own quotes.
  return vb::CLng(scalar("SELECT COUNT(*) FROM " + table + (where.empty() ? "" : " WHERE " + where)));
}
