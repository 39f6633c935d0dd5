/*
 * Tests the SQL builders for recipe lists and the queries over the Details lines. The builders
 * return text that the test completes with a sort order and opens itself, whereas the other
 * routines run their own query on gdbRecipes and return the finished value.
 */
#include "data/list_queries.h"

#include <gtest/gtest.h>

#include "lists_database.h"

namespace {

using ListQueries = ListsDatabase;

// Recipe 12 names category 9, which has no row, so the join drops it and only recipe 11 is left.
// Source number 0 is an ordinary partner and must not be taken for a missing one.
TEST_F(ListQueries, RecipeRowsHaveElevenColumnsAndNeedTheirPartners) {
  runAll({
      "INSERT INTO Category (Code, Name, Language) VALUES (1, \"Soups\", 1)",
      "INSERT INTO Source (SourceNum, Source) VALUES (0, \"Ann\")",
      "INSERT INTO Language (Code, Language) VALUES (1, \"English\")",
      "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Language, Picture, Selected, SourceNum) "
      "VALUES (11, \"Leek soup\", 1, 4, 2, 1, \"leek.jpg\", Yes, 0)",
      "INSERT INTO Recipe (Code, Name, Category, Language, SourceNum) VALUES (12, \"Lost\", 9, 1, 0)",
  });
  for (const std::string& sql : {fctRecipeListSQL(), fctRecipeSearchSQL()}) {
    // Callers append clauses directly, so without the closing blank ORDER BY would run into the
    // last word of the statement.
    ASSERT_EQ(sql.back(), ' ');
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql + "ORDER BY Recipe.Name", jet::dbOpenSnapshot);
    ASSERT_EQ(rs.Fields().Count(), 11);
    EXPECT_EQ(rs.RecordCount(), 1) << "a recipe without its category row is not listed";
    EXPECT_EQ(vb::CStr(rs.Fields(0).Value()), "11");
    EXPECT_EQ(vb::CStr(rs.Fields(1).Value()), "Leek soup");
    EXPECT_EQ(vb::CStr(rs.Fields(3).Value()), "");
    EXPECT_EQ(vb::CStr(rs.Fields(4).Value()), "Soups");
    EXPECT_EQ(vb::CStr(rs.Fields(8).Value()), "leek.jpg");
    EXPECT_EQ(vb::CStr(rs.Fields(9).Value()), "True");
  }
}

// Names are lower-cased and joined by one blank, the Null name is skipped, and the blank after
// "Flour " does not show at the end. Milk belongs to recipe 12 and stays out.
TEST_F(ListQueries, IngredientTextOfTheNamedLines) {
  runAll({
      "INSERT INTO Details (CodeRecipe, Name, Position) VALUES (11, \"Eggs\", 1)",
      "INSERT INTO Details (CodeRecipe, Name, Position) VALUES (11, \"Flour \", 2)",
      "INSERT INTO Details (CodeRecipe, Name, Position) VALUES (11, Null, 3)",
      "INSERT INTO Details (CodeRecipe, Name, Position) VALUES (12, \"Milk\", 41)",
  });
  EXPECT_EQ(fctGetIngredientText(11), "eggs flour");
  EXPECT_EQ(fctGetIngredientText(13), "");
}

TEST_F(ListQueries, NextDetailPositionCountsOverAllRecipes) {
  EXPECT_EQ(fctNewDetailPosition(), 1);
  runAll({"INSERT INTO Details (CodeRecipe, Position) VALUES (12, 41)",
          "INSERT INTO Details (CodeRecipe, Position) VALUES (11, 7)"});
  // The highest position, 41, belongs to recipe 12; counting within recipe 11 alone would give 8.
  EXPECT_EQ(fctNewDetailPosition(), 42);
}

}  // namespace
