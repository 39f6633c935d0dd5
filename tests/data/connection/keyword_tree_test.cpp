/*
 * Checks the keyword tree first as the rows held in memory, then as the Keyword table that
 * fctCreateTableKeyword writes into a new database. The first test hangs each row under a parent
 * already seen and counts the rows on each level. The second builds the table inside a transaction
 * and queries it through gdbRecipes.
 */
#include "data/keyword_tree.h"

#include <map>
#include <set>

#include "data_env.h"
#include "platform/vb/convert.h"

TEST(KeywordTreeRows, FormOneTreeListedParentsFirst) {
  std::map<long, long> parentOf;
  for (const auto& root : keywordTreeRoots()) parentOf[root.code] = root.parent;
  std::map<int, int> perLevel;
  std::set<long> levelThreeParents;
  // Counts the steps up to a root, whose parent is not positive: a row directly under a root is on
  // level 1, its children on level 2.
  auto level = [&](long code) {
    int n = 0;
    for (; parentOf.at(code) > 0; code = parentOf.at(code)) ++n;
    return n;
  };
  long previous = 0;
  for (const auto& row : keywordTreeRows()) {
    EXPECT_GT(row.code, previous) << row.name;  // ascending codes
    previous = row.code;
    // Must hold before level() runs, since the walk up looks up each ancestor with at(), which
    // throws for an unknown code.
    ASSERT_TRUE(parentOf.count(row.parent)) << row.name << ": parent listed later or missing";
    parentOf[row.code] = row.parent;
    int l = level(row.code);
    ++perLevel[l];
    if (l == 3) levelThreeParents.insert(row.parent);
  }
  EXPECT_EQ(perLevel, (std::map<int, int>{{1, 228}, {2, 164}, {3, 45}}));
  EXPECT_EQ(levelThreeParents, (std::set<long>{701000, 750000, 6027800, 6027900}));
}

using KeywordTable = DataTest;

TEST_F(KeywordTable, HoldsTheTreeWithoutTheRepeatedBlueberry) {
  gdbRecipes = jet::DBEngine::CreateDatabase(recipesPath());
  jet::DBEngine::BeginTrans();  // as in the upgrade: one write to disk
  ASSERT_TRUE(fctCreateTableKeyword());
  jet::DBEngine::CommitTrans();
  // The levels counted above give 228 + 164 + 45 = 437 rows; with the 8 roots that is 445, and 444
  // without the second blueberry, 6012000.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Keyword")), 444);
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Keyword WHERE Code = 6012000")), 0);
  EXPECT_EQ(vb::CLng(scalar("SELECT Code FROM Keyword WHERE Name = \"blueberry\"")), 6011200);
  EXPECT_EQ(vb::CLng(scalar("SELECT Parent FROM Keyword WHERE Name = \"terrines / mousses & pates\"")), 5);

  std::vector<std::string> roots;
  auto rs = gdbRecipes.OpenRecordset("SELECT Name FROM Keyword WHERE Parent < 0 ORDER BY Parent", jet::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) roots.push_back(vb::CStr(rs.Fields(0).Value()));
  EXPECT_EQ(roots, (std::vector<std::string>{"Type of cuisine", "Type of diet", "Type of dish", "Type of meal",
                                             "Type of preparation", "Occasion/Season", "Ingredients", "Misc."}));
  EXPECT_FALSE(fctCreateTableKeyword());  // the table exists: a failure, not a second tree
}
