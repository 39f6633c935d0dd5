#include "data/maintenance.h"

#include "data/connection.h"
#include "data_env.h"
#include "platform/vb/convert.h"

namespace {

// Row counts of a database file, read through a separate open.
std::vector<long> rowCounts(const std::string& path) {
  auto db = jet::DBEngine::OpenDatabase(path);
  std::vector<long> counts;
  for (const char* table : {"Recipe", "Details", "Keyword", "Category", "Unit"}) {
    auto rs = db.OpenRecordset(std::string("SELECT Count(*) FROM ") + table, jet::dbOpenSnapshot);
    counts.push_back(vb::CLng(rs.Fields(0).Value()));
  }
  db.Close();
  return counts;
}

}  // namespace

class Maintenance : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    makeRecipes(schema::Version::V200, 300);
    makeNutrients();
    ASSERT_TRUE(fctOpenDatabase());
  }
};

TEST_F(Maintenance, CompactReplacesTheFileWithAllItsRows) {
  const auto before = rowCounts(recipesPath());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
  EXPECT_EQ(hooks.status, (std::vector<std::string>{"T1370...", "T1226"}));
  EXPECT_EQ(rowCounts(recipesPath()), before);
  ASSERT_TRUE(fctOpenDatabase());  // links and version survive
  EXPECT_TRUE(gblnNutrientDB);
}

TEST_F(Maintenance, ALeftoverCopyFailsTheCompactWithoutTouchingTheOriginal) {
  subCloseDatabase();
  const std::string before = fixtures::fileBytes(recipesPath());
  temp.write("data/Recipes.cmc_New.cmc", "left over");
  ASSERT_TRUE(fctOpenDatabase());
  fakes.msgbox.expect(vb::vbExclamation, "T9001").containing();
  EXPECT_FALSE(fctCompactDatabase());
  EXPECT_TRUE(fixtures::fileBytes(recipesPath()) == before);
  EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
  EXPECT_EQ(hooks.status.back(), "T9001");
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
}

TEST_F(Maintenance, CompactWithoutANameDeletesNothing) {
  gstrDatabaseName = "";
  fakes.msgbox.expect(vb::vbExclamation, "T9001");
  EXPECT_FALSE(fctCompactDatabase());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_TRUE(std::filesystem::exists(recipesPath()));
}

TEST_F(Maintenance, RepairKeepsTheRowsAndLeavesTheDatabaseClosed) {
  const auto before = rowCounts(recipesPath());
  EXPECT_TRUE(fctRepairDatabase());
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(hooks.status, (std::vector<std::string>{"T1395...", "T1396"}));
  EXPECT_EQ(rowCounts(recipesPath()), before);
}

TEST_F(Maintenance, ARepairThatFailsSaysSo) {
  subCloseDatabase();
  std::filesystem::remove(recipesPath());
  temp.write("data/Recipes.cmc", std::string(4096, 'x'));
  gblnDatabaseOpen = true;
  fakes.msgbox.expect(vb::vbExclamation, "T9000").containing();
  EXPECT_FALSE(fctRepairDatabase());
  EXPECT_EQ(hooks.status.back(), "T9000");
  EXPECT_FALSE(gblnDatabaseOpen);
}
