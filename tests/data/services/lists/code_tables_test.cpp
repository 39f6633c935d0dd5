/*
 * Tests the routines that hand out the next code of a table and those that translate between codes
 * and names. The fixture puts a fresh, empty database in the global gdbRecipes; a test fills it
 * with SQL and the routines read it through that same global. Several tests close the database
 * partway to see how a routine reports failure, so the calls that need data must come before
 * breakDatabase.
 */
#include "data/code_tables.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/globals.h"
#include "lists_database.h"

namespace {

using CodeTables = ListsDatabase;

struct AllocatorCase {
  const char* name;
  std::function<long()> allocate;
  const char* table;
  const char* codeField;
  // Code expected while the table has no rows: 11 for Recipe, 1 for the others.
  long empty;
};

const AllocatorCase allocators[] = {
    {"Recipe", fctNewRecipeCode, "Recipe", "Code", 11},
    {"Category", fctNewCategoryCode, "Category", "Code", 1},
    {"CategorySql", fctNewCategoryCodeSql, "Category", "Code", 1},
    {"Unit", fctNewUnitCode, "Unit", "Code", 1},
    {"PortionUnit", fctNewPortionUnitCode, "PortionUnit", "Code", 1},
    {"Source", fctNewSourceNum, "Source", "SourceNum", 1},
    {"Shop", fctNewShopCode, "Shop", "Code", 1},
};

TEST_F(CodeTables, AllocatorsGiveTheFirstCodeOfAnEmptyTableThenHighestPlusOne) {
  // Asking for a code reserves nothing: both Category allocators give 1 in turn, as no row is
  // added in between.
  for (const AllocatorCase& c : allocators) EXPECT_EQ(c.allocate(), c.empty) << c.name;
  for (const AllocatorCase& c : allocators) {
    if (count(c.table) > 0) continue;  // Category serves two allocators
    // The higher code goes in first, so taking the last row instead of the highest code would give
    // 3, not 6.
    for (const char* code : {"5", "2"}) {
      run(std::string("INSERT INTO ") + c.table + " (" + c.codeField + ") VALUES (" + code + ")");
    }
  }
  // Recipe gives 6 too, so its 11 is a start for the empty table and not a lower bound.
  for (const AllocatorCase& c : allocators) EXPECT_EQ(c.allocate(), 6) << c.name;
}

// Callers must handle two kinds of failure: five allocators return -1, while the other two let
// vb::Error through, even though both Category routines read the same table.
TEST_F(CodeTables, AllocatorsOnAFailingDatabase) {
  breakDatabase();
  EXPECT_EQ(fctNewCategoryCodeSql(), -1);
  EXPECT_EQ(fctNewUnitCode(), -1);
  EXPECT_EQ(fctNewPortionUnitCode(), -1);
  EXPECT_EQ(fctNewSourceNum(), -1);
  EXPECT_EQ(fctNewShopCode(), -1);
  EXPECT_THROW(fctNewRecipeCode(), vb::Error);
  EXPECT_THROW(fctNewCategoryCode(), vb::Error);
}

// 2147483647 is the largest signed 32-bit value, so highest plus one does not fit. Each routine
// reports this the way it reports a failing database.
TEST_F(CodeTables, AllocatorAtTheLargestCode) {
  runAll({"INSERT INTO Unit (Code) VALUES (2147483647)", "INSERT INTO Category (Code) VALUES (2147483647)"});
  EXPECT_EQ(fctNewUnitCode(), -1);
  EXPECT_THROW(fctNewCategoryCode(), vb::Error);
}

TEST_F(CodeTables, NamesByCodeInAnyLanguage) {
  runAll({
      "INSERT INTO Category (Code, Name, Language) VALUES (1, Null, 1)",
      "INSERT INTO Category (Code, Name, Language) VALUES (2, \"Soups\", 2)",
      "INSERT INTO Unit (Code, Name, Language) VALUES (3, \"kg\", 1)",
      "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (4, \"persons\", 1)",
      "INSERT INTO Source (SourceNum, Source) VALUES (5, \"Ann\")",
      "INSERT INTO Language (Code, Language) VALUES (6, \"English\")",
  });
  EXPECT_EQ(fctGetCategoryName(1), "");  // the empty entry
  EXPECT_EQ(fctGetCategoryName(2), "Soups");
  EXPECT_EQ(fctGetCategoryNameByQuery(2), "Soups");
  // An unknown code gives the same empty text as an entry without a name, so the result cannot
  // tell them apart.
  EXPECT_EQ(fctGetCategoryName(99), "");
  EXPECT_EQ(fctGetUnitName(3), "kg");
  EXPECT_EQ(fctGetPortionUnitName(4), "persons");
  EXPECT_EQ(fctGetSourceName(5), "Ann");
  EXPECT_EQ(fctGetLanguageName(6), "English");
  breakDatabase();
  EXPECT_EQ(fctGetUnitName(3), "");
}

TEST_F(CodeTables, CodesByName) {
  runAll({
      "INSERT INTO Unit (Code, Name, Language) VALUES (3, \"kg\", 1)",
      "INSERT INTO Unit (Code, Name, Language) VALUES (4, \"kg\", 2)",
      "INSERT INTO Unit (Code, Name, Language) VALUES (5, \"\", 1)",
      "INSERT INTO Category (Code, Name, Language) VALUES (7, \"Mum's \"\"best\"\"\", 1)",
      "INSERT INTO Category (Code, Name, Language) VALUES (8, Null, 1)",
      "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (9, \"Persons\", 1)",
      "INSERT INTO Source (SourceNum, Source) VALUES (10, \"Ann\")",
  });
  EXPECT_EQ(fctFindUnitCode("KG", 1), 3);  // ignoring case
  EXPECT_EQ(fctFindUnitCode("kg", 2), 4);
  EXPECT_EQ(fctFindUnitCode("kg", 3), -1);  // another language
  EXPECT_EQ(fctFindUnitCode(" kg ", 1), 3);
  EXPECT_EQ(fctFindUnitCode("", 1), 5);
  EXPECT_EQ(fctFindCategoryCode("Mum's \"best\"", 1), 7);
  EXPECT_EQ(fctFindCategoryCode("", 1), 8);  // stored as Null
  EXPECT_EQ(fctFindPortionUnitCode("persons", 1), 9);
  EXPECT_EQ(fctFindSourceCode("ann"), 10);
  EXPECT_EQ(fctFindSourceCode("Bob"), -1);
  // After this, -1 stands for a failed query as well as for a name that is not there.
  breakDatabase();
  EXPECT_EQ(fctFindSourceCode("Ann"), -1);
}

}  // namespace
