// Databases still open when the process ends: each is closed once, and the
// process ends normally.

#include <gtest/gtest.h>

#include <cstdlib>

#include "jet_fixture.h"

namespace {

using jet_test::RecipeDb;

// Objects of the program's kind: globals that outlive main().
jet::Database recipesLeftOpen;
jet::Database otherLeftOpen;
jet::Recordset rowsLeftOpen;

void openAndExit(const std::string& recipes, const std::string& other) {
  otherLeftOpen = jet::DBEngine::CreateDatabase(other);
  recipesLeftOpen = jet::DBEngine::OpenDatabase(recipes);
  rowsLeftOpen = recipesLeftOpen.OpenRecordset("SELECT * FROM Recipe", jet::dbOpenDynaset);
  jet::DBEngine::Workspaces(0).BeginTrans();
  recipesLeftOpen.Execute("DELETE FROM Details");
  std::exit(0);
}

TEST_F(RecipeDb, DatabasesOpenAtExitCloseOnceAndTheProcessEndsNormally) {
  db.Close();
  // The child runs with freed memory filled and no per-thread cache, so a
  // read of freed memory at exit crashes it rather than passing unseen.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.perturb=165", 1);
  EXPECT_EXIT(openAndExit(path, folder.file("Other.mdb")), ::testing::ExitedWithCode(0), "");
  unsetenv("GLIBC_TUNABLES");
  // The transaction left open was rolled back with the connection.
  db = jet::DBEngine::OpenDatabase(path);
  EXPECT_GT(jet_test::countOf(db, "Details"), 0);
}

}  // namespace
