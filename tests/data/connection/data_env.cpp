/*
 * Builds the surroundings each connection test runs in: temporary program and data folders, a text
 * catalogue, a settings file and the global variables the tested code reads. SetUp leaves both
 * folders without a database, so a test calls makeRecipes or makeNutrients for the files it needs.
 * The query helper works on gdbRecipes, which must be open by then, while the version helper opens
 * and closes the file by itself.
 */
#include "data_env.h"

#include <fstream>

#include "platform/settings/registry.h"
#include "platform/text/text_server.h"

void DataTest::SetUp() {
  const std::string root = temp.path().string() + "/";
  std::filesystem::create_directories(root + "program");
  std::filesystem::create_directories(root + "data");
  std::string catalogue = "number\t1\t2\t3\n";
  // Entry 1211 becomes the line "1211", tab, "T1211", so a test can tell from a box or status text
  // which message number was used.
  for (long n : {1146, 1211, 1226, 1368, 1369, 1370, 1395, 1396, 2120, 9000, 9001, 9010, 9011, 9020})
    catalogue += std::to_string(n) + "\tT" + std::to_string(n) + "\n";
  text::TextServer::useCatalogueFile(temp.write("texts.tsv", catalogue));
  settings::useSettingsFile(temp.write("Cookvault.ini", "[User]\nName=Alice Chef\n"));

  gstrProgramPath = root + "program/";
  gstrDatabasePath = root + "data/";
  gstrDatabaseName = "Recipes.cmc";
  glngUILanguage = 1;
  gblnDatabaseOpen = false;
  gblnNutrientDB = false;
  gblnRecipeWindowOpen = false;
  gblnSound = false;
  setWindowHooks(&hooks);
}

// The globals outlive the fixture, and the registered hooks are one of its members, so they are
// detached before it is destroyed.
void DataTest::TearDown() {
  gdbRecipes.Close();
  gdbRecipes = jet::Database();
  setWindowHooks(nullptr);
  settings::useSettingsFile("");
}

std::string DataTest::makeRecipes(schema::Version version, long recipes) {
  auto db = fixtures::createRecipeDatabase(recipesPath(), version);
  if (recipes > 0) fixtures::addRecipes(db, recipes);
  db.Close();
  return recipesPath();
}

void DataTest::makeNutrients() { fixtures::createTinyNutrientDatabase(gstrProgramPath + "Cvs_Nut.mdb"); }

void DataTest::setVersion(const std::string& path, const vb::Variant& version) {
  auto db = jet::DBEngine::OpenDatabase(path);
  auto rs = db.OpenRecordset("Version");
  rs.MoveFirst();
  rs.Edit();
  rs.Fields("Version").setValue(version);
  rs.Update();
  db.Close();
}

vb::Variant DataTest::scalar(const std::string& sql) const {
  auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  rs.MoveFirst();
  return rs.Fields(0).Value();
}
