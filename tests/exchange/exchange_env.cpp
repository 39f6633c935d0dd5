/*
 * Builds a temporary program folder for the exchange tests and points the program's globals at it,
 * so that export, mail and merge code work on real files. The constructor sets the program path,
 * the settings file and the open recipe database; the destructor closes the database and lets go
 * of the settings file. Since gdbRecipes is a global, receiveExport can play the sender by
 * swapping another database into it for a while. The free functions seed tables with SQL and read
 * them back as plain strings that a test can compare.
 */
#include "exchange/exchange_env.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "recipe_schema.h"
#include "data/globals.h"
#include "exchange/recipe_export.h"
#include "platform/forms/form.h"
#include "platform/forms/render.h"
#include "platform/settings/registry.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"

// folder is declared before program in the class, so it is ready when its path is taken here.
ExchangeEnv::ExchangeEnv() : program(folder.file("prog") + "/") {
  // create_directories makes missing parents too, so prog itself needs no step of its own.
  for (const char* sub : {"Inbox", "Outbox", "Photos"}) std::filesystem::create_directories(program + sub);
  gstrProgramPath = program;
  settings::useSettingsFile(folder.write("Cookvault.ini", ""));
  gdbRecipes = createDatabase("recipes.cmc");
  gblnDatabaseOpen = true;
}

// The body runs before the members are destroyed, so the database is closed while folder still
// exists. gstrProgramPath keeps its old value until the next ExchangeEnv sets it.
ExchangeEnv::~ExchangeEnv() {
  vb::releaseAll();
  gdbRecipes.Close();
  gblnDatabaseOpen = false;
  gblnDownloading = false;
  settings::useSettingsFile("");
}

bool ExchangeEnv::exists(const std::string& path) const { return std::filesystem::exists(path); }

// Keeps the receiver's handle aside, runs the export with a fresh sender database in gdbRecipes,
// then puts the handle back. Only the database file reaches Inbox/; a test that needs the pictures
// writes them there itself.
std::string ExchangeEnv::receiveExport(const std::string& name) const {
  jet::Database receiver = gdbRecipes;
  // Counts over the whole test process, so two calls in one environment use different sender
  // files; these stay in the program folder after the export.
  static int made = 0;
  const std::string sender = "sender" + std::to_string(++made) + ".cmc";
  gdbRecipes = createDatabase(sender);
  fillSenderDatabase(gdbRecipes);
  RecipeExport x;
  x.mstrExportFileName = sender;
  x.CreateExportDB();
  gdbRecipes.Close();
  gdbRecipes = receiver;
  // ASSERT_ macros need a void function, so a failed export is only recorded here. If it left no
  // file, the rename below throws.
  EXPECT_FALSE(x.mblnExportError);
  std::filesystem::rename(outbox(sender), inbox(name));
  return inbox(name);
}

void ExchangeEnv::screenshot(vb::Form& form, const std::string& name) const {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  // An unset and an empty variable both mean the current folder: fmImport then goes to
  // ./screens/fmImport.png.
  const std::string screens = std::string(build && *build ? build : ".") + "/screens/";
  EXPECT_TRUE(vb::renderToPng(form, screens + name + ".png")) << name;
}

jet::Database ExchangeEnv::createDatabase(const std::string& name) const {
  return schema::createRecipeDatabase(program + name, schema::Version::V200);
}

// A failed open ends this helper but not the calling test. The statements are checked with EXPECT,
// so the connection is closed after a failing one too.
void sqliteExec(const std::string& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statements;
  sqlite3_close(db);
}

// Runs the statements in the given order. As in DAO, dbFailOnError turns a failing statement into
// an error, so a bad row cannot go missing silently.
void exec(const jet::Database& db, std::initializer_list<std::string> statements) {
  for (const std::string& sql : statements) db.Execute(sql, jet::dbFailOnError);
}

// Rows keep the order the query delivers them in; a query without rows gives an empty vector.
std::vector<std::string> rows(const jet::Database& db, const std::string& sql) {
  std::vector<std::string> result;
  jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::string line;
    for (int i = 0; i < rs.Fields().Count(); ++i) {
      vb::Variant v = rs.Fields(i).Value();
      // Null and an empty string stay apart: Null, "" and "apples" become NULL||apples. A "|"
      // inside a value is not escaped.
      line += (i ? "|" : "") + (v.isNull() ? std::string("NULL") : vb::CStr(v));
    }
    result.push_back(line);
  }
  rs.Close();
  return result;
}

// Codes start at 11 and the recipes are not in name order, so renumbering shows: Apple pie goes
// from 12 to 1 in an export. Banana bread has a Null note and Apple pie an empty one, which come
// out differently. The export and merge tests spell out the resulting rows, so a change here
// changes their expectations.
void fillSenderDatabase(const jet::Database& db) {
  exec(db, {
      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, \"English\", Yes, Yes)",
      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (2, \"Français\", No, Yes)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (1, \"Cakes\", 1, No, No)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (2, \"cakes\", 2, No, No)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (3, \"Say \"\"hi\"\"\", 1, No, No)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (4, Null, 1, No, No)",
      "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (1, \"piece\", 1)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (1, \"g\", 1, Yes)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (2, \"cup\", 2, Yes)",
      "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, Picture, "
      "Selected, SourceNum, [Counter], [Value], Main) VALUES (11, \"Banana bread\", 1, 4, 1, Null, Null, 1, "
      "\"banana.jpg\", Yes, 7, 3, 2, Yes)",
      "INSERT INTO Recipe (Code, Name, Category, Note, Ingredients, Language, Picture, Selected) "
      "VALUES (12, \"Apple pie\", 2, \"\", \"apples\", 2, \"missing.jpg\", Yes)",
      "INSERT INTO Recipe (Code, Name, Category, Note, Ingredients, Language, Selected) "
      "VALUES (13, \"Cherry tart\", 3, \"Bake.\", \"cherries\", 1, Yes)",
      "INSERT INTO Recipe (Code, Name, Category, Language, Picture, Selected) "
      "VALUES (14, \"Date cake\", 4, 1, \"banana.jpg\", Yes)",
      "INSERT INTO Recipe (Code, Name, Category, Language, Selected) VALUES (15, \"Zucchini\", 1, 1, No)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (11, \"flour\", 0, 50, 1, 1)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (11, \"milk\", 0, 0.25, 2, 2)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (13, \"cherries\", 0, 100, 1, 3)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (13, \"sugar\", 0, 20, 1, 4)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (13, \"salt\", 0, 1, Null, 5)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (15, \"zucchini\", 0, 1, 1, 6)",
  });
}
