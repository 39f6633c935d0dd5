#include "data/maintenance.h"

#include "data/connection.h"
#include "data_env.h"
#include "platform/vb/convert.h"
#include "support/child_process.h"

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

TEST_F(Maintenance, ACopyLeftByAKilledCompactIsReplaced) {
  // What a compact killed midway leaves: the first part of a copy.
  const std::string partial = fixtures::fileBytes(recipesPath()).substr(0, 8192);
  temp.write("data/Recipes.cmc_New.cmc", partial);
  const auto before = rowCounts(recipesPath());
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
  EXPECT_EQ(hooks.status.back(), "T1226");
  EXPECT_EQ(rowCounts(recipesPath()), before);
}

// A second process with the database open, which writes once it is let go.
testing_support::ChildProcess otherInstance(const std::string& path) {
  return testing_support::ChildProcess([path](const std::function<void()>& pause) {
    auto db = jet::DBEngine::OpenDatabase(path);
    pause();
    db.Execute("UPDATE Recipe SET Name = \"Kept\" WHERE Code = 11", jet::dbFailOnError);
    return db.RecordsAffected() == 1 ? 0 : 1;
  });
}

TEST_F(Maintenance, CompactAndRepairRefuseWhileAnotherProcessHasTheFileOpen) {
  struct Case {
    const char* name;
    bool (*operation)();
    const char* failure;
  } cases[] = {{"compact", &fctCompactDatabase, "T9001"}, {"repair", &fctRepairDatabase, "T9000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    subCloseDatabase();  // the child shares nothing of ours
    auto other = otherInstance(recipesPath());
    ASSERT_TRUE(other.waitPaused());
    ASSERT_TRUE(fctOpenDatabase());
    fakes.msgbox.expect(vb::vbExclamation, "open in another program").containing();
    EXPECT_FALSE(c.operation());
    ASSERT_FALSE(fakes.msgbox.log().empty());
    EXPECT_NE(fakes.msgbox.log().back().prompt.find("open in another program"), std::string::npos);
    EXPECT_EQ(hooks.status.back(), c.failure);
    EXPECT_FALSE(std::filesystem::exists(recipesPath() + "_New.cmc"));
    // The other process's transaction lands in the file that stays.
    EXPECT_EQ(other.exitCode(), 0);
    ASSERT_TRUE(fctOpenDatabase());
    EXPECT_EQ(vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = 11")), "Kept");
    gdbRecipes.Execute("UPDATE Recipe SET Name = \"Again\" WHERE Code = 11", jet::dbFailOnError);
  }
  // With the other process gone both work again.
  EXPECT_TRUE(fctCompactDatabase());
  EXPECT_TRUE(fctRepairDatabase());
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
