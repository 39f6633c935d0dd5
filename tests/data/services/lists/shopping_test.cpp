/*
 * Tests adding a recipe's ingredients to a shopping list and the upkeep of the lists.
 * fctAddRecipeToShop reads the Details lines, multiplies them by the recipe's servings, asks
 * before adding to items already on the list, and then reports how many lines it handled. The fake
 * message box is told beforehand which messages will come, so the expectations must be set before
 * the call and in the order of the dialogs. The results are read back from the Shopping table as
 * one string.
 */
#include "data/shopping.h"

#include <gtest/gtest.h>

#include "data/texts.h"
#include "lists_database.h"
#include "platform/forms/testing.h"

namespace {

// Starts from one recipe with two lines and one list without items. Recipe and list both have code
// 11, but in separate tables.
class Shopping : public ListsDatabase {
 protected:
  void SetUp() override {
    // The base must run first, because it opens the database that the inserts go into.
    ListsDatabase::SetUp();
    runAll({
        "INSERT INTO Unit (Code, Name, Language) VALUES (1, \"\", 1)",
        "INSERT INTO Unit (Code, Name, Language) VALUES (2, \"g\", 1)",
        "INSERT INTO Unit (Code, Name, Language) VALUES (3, \"kg\", 1)",
        // Quantities are per serving; the recipe is for 4.
        "INSERT INTO Recipe (Code, Name, PortionValue) VALUES (11, \"Bread\", 4)",
        "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"salt\", 1, 1, 1)",
        "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"flour\", 50, 2, 2)",
        "INSERT INTO Shop (Code, Name) VALUES (11, \"Week\")",
    });
  }

  // "item|qty|unit|total" of every item of list 11, in order.
  static std::string items() {
    std::string out;
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT Item, Qty, Unit, Total FROM Shopping WHERE Code = 11",
                                                 jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < 4; ++i) {
        const vb::Variant v = rs.Fields(i).Value();
        out += (v.isNull() ? std::string("NULL") : vb::CStr(v)) + (i < 3 ? "|" : "; ");
      }
    }
    return out;
  }

  // Builds the expected message: the number of items, a blank and the catalogue text.
  static std::string told(int count, long text) { return std::to_string(count) + " " + fctGetText(text); }

  vb::test::Fakes fakes;
};

// Quantities are multiplied by the 4 servings: salt 1 * 4 = 4 and flour 50 * 4 = 200. The unit
// with an empty name is stored as Null, and a new item gets no total.
TEST_F(Shopping, RecipeOnAnEmptyListAddsItemsWithoutAsking) {
  fakes.msgbox.expect(vb::vbOKOnly, told(2, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  EXPECT_EQ(items(), "salt|4|NULL|NULL; flour|200|g|NULL; ");
}

TEST_F(Shopping, SameRecipeAgainAsksThenAddsAndPrices) {
  fakes.msgbox.expect(vb::vbOKOnly, told(2, 2171));
  ASSERT_TRUE(fctAddRecipeToShop(11, 11));
  run("UPDATE Shopping SET Price = 0.5 WHERE Item = \"flour\"");

  // Answering No is not a failure: the routine returns true and leaves the list alone.
  fakes.msgbox.expect(vb::vbYesNo, told(2, 2170)).answer(vb::vbNo);
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  EXPECT_EQ(items(), "salt|4|NULL|NULL; flour|200|g|NULL; ");

  fakes.msgbox.expect(vb::vbYesNo, told(2, 2170)).answer(vb::vbYes);
  fakes.msgbox.expect(vb::vbOKOnly, told(2, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  // Merging adds the quantities and works out the total: flour is 200 + 200 = 400, times 0.5 gives
  // 200. Salt has no price, so its total is 0 and no longer Null.
  EXPECT_EQ(items(), "salt|8|NULL|0; flour|400|g|200; ");
}

// An item without a unit takes a line in any unit, so SALT becomes 1 + 4 = 5 and keeps its Null
// unit. Flour in kg does not match flour in g and gets its own row; the kg row of list 12 does not
// count. Hence one match in the question and two lines in the report.
TEST_F(Shopping, UnitsDecideWhatJoins) {
  runAll({
      "INSERT INTO Shopping (Code, Item, Qty, Unit) VALUES (11, \"SALT\", 1, Null)",
      "INSERT INTO Shopping (Code, Item, Qty, Unit) VALUES (11, \"flour\", 1, \"g\")",
      "UPDATE Details SET Unit = 2 WHERE Name = \"salt\"",  // g: joins the item without a unit
      "UPDATE Details SET Unit = 3 WHERE Name = \"flour\"",  // kg: not the item in g
      "INSERT INTO Shopping (Code, Item, Qty, Unit) VALUES (12, \"flour\", 1, \"kg\")",  // another list
  });
  fakes.msgbox.expect(vb::vbYesNo, told(1, 2170));
  fakes.msgbox.expect(vb::vbOKOnly, told(2, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  EXPECT_EQ(items(), "SALT|5|NULL|0; flour|1|g|NULL; flour|200|kg|NULL; ");
}

// Three of the six lines count: the blank name, the Null name and the line whose unit has no row
// are left out. A Null quantity counts as 0 on either side, so salt becomes 0 + 4 and the tin is
// stored with 0.
TEST_F(Shopping, BlankNullAndQuotedLines) {
  runAll({
      "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"  \", 1, 3, 1)",
      "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, Null, 1, 4, 1)",
      "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"6\"\" tin\", Null, 5, 1)",
      "INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"x\", 1, 6, 99)",  // no unit row
      "INSERT INTO Shopping (Code, Item, Qty, Unit) VALUES (11, \"salt\", Null, Null)",
  });
  fakes.msgbox.expect(vb::vbYesNo, told(1, 2170));
  fakes.msgbox.expect(vb::vbOKOnly, told(3, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  EXPECT_EQ(items(), "salt|4|NULL|0; flour|200|g|NULL; 6\" tin|0|NULL|NULL; ");
  fakes.msgbox.expect(vb::vbYesNo, told(3, 2170));
  fakes.msgbox.expect(vb::vbOKOnly, told(3, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  // Still three rows, so the name with the double quote was found again and not added twice.
  EXPECT_EQ(count("Shopping"), 3);
}

TEST_F(Shopping, LongIngredientNameIsCutToTheItemField) {
  const std::string longName(60, 'n');
  run("INSERT INTO Details (CodeRecipe, Name, Qty, Position, Unit) VALUES (11, \"" + longName + "\", 1, 3, 1)");
  fakes.msgbox.expect(vb::vbOKOnly, told(3, 2171));
  EXPECT_TRUE(fctAddRecipeToShop(11, 11));
  // The long item has quantity 1 * 4 = 4, as salt does, so salt is excluded by name to leave one
  // row.
  EXPECT_EQ(value("SELECT Item FROM Shopping WHERE Qty = 4 AND Item <> \"salt\""), std::string(50, 'n'));
}

// Salt comes first by position and is merged before the second line fails, so its old quantity 1
// can only return if the whole addition is undone. The question is asked, but no report follows.
TEST_F(Shopping, FailureLeavesTheListAsItWas) {
  // Items of at most 5 characters: "pepper" cannot be stored after salt merged.
  runAll({"DROP TABLE Shopping",
          "CREATE TABLE Shopping (Code LONG, Item TEXT(5), Qty DOUBLE, Unit TEXT(6), Price DOUBLE, Total DOUBLE)",
          "INSERT INTO Shopping (Code, Item, Qty) VALUES (11, \"salt\", 1)",
          "UPDATE Details SET Name = \"pepper\" WHERE Name = \"flour\""});
  fakes.msgbox.expect(vb::vbYesNo, told(1, 2170));
  EXPECT_FALSE(fctAddRecipeToShop(11, 11));
  EXPECT_EQ(items(), "salt|1|NULL|NULL; ");
}

TEST_F(Shopping, RecipeWithoutLinesOrDatabaseGivesFalseSilently) {
  run("INSERT INTO Recipe (Code, Name, PortionValue) VALUES (12, \"Water\", 1)");
  EXPECT_FALSE(fctAddRecipeToShop(12, 11));
  breakDatabase();
  EXPECT_FALSE(fctAddRecipeToShop(11, 11));
  EXPECT_TRUE(fakes.msgbox.log().empty());
}

TEST_F(Shopping, NewListsStartAt11) {
  // The list from SetUp already holds code 11 and would push the first new one to 12.
  run("DELETE FROM Shop");
  std::string name = "  Party ";
  // fctNewShopCode gives 1 for an empty table, so the start at 11 belongs to fctAddShop.
  EXPECT_EQ(fctAddShop(name), 11);
  EXPECT_EQ(name, "Party");
  std::string blank = " ";
  EXPECT_EQ(fctAddShop(blank), 12);
  EXPECT_EQ(value("SELECT Name FROM Shop WHERE Code = 12"), "NULL");
  // Date is also a function name in Jet SQL, so the field needs brackets.
  EXPECT_NE(value("SELECT [Date] FROM Shop WHERE Code = 11"), "NULL");
  std::string third = "Third";
  EXPECT_EQ(fctAddShop(third), 13);
  std::string tooLong(41, 'x');
  EXPECT_EQ(fctAddShop(tooLong), -1);
  EXPECT_EQ(count("Shop"), 3);
}

TEST_F(Shopping, EmptyListsAndDeletes) {
  EXPECT_TRUE(fctIsShopEmpty(11));
  run("INSERT INTO Shopping (Code, Item) VALUES (11, \"salt\")");
  EXPECT_FALSE(fctIsShopEmpty(11));
  EXPECT_TRUE(fctDeleteShop(11));
  EXPECT_EQ(count("Shop") + count("Shopping"), 0);
  breakDatabase();
  // A failed check counts as empty here, the opposite of fctIsUnitUsed, which then answers that
  // the entry is in use.
  EXPECT_TRUE(fctIsShopEmpty(11));
}

// Without the Shopping table the items cannot be deleted, and the row in Shop must then survive
// too.
TEST_F(Shopping, DeleteIsAllOrNothing) {
  runAll({"INSERT INTO Shopping (Code, Item) VALUES (11, \"salt\")", "DROP TABLE Shopping"});
  EXPECT_THROW(fctDeleteShop(11), vb::Error);
  EXPECT_EQ(count("Shop"), 1);
}

TEST_F(Shopping, ClearBasket) {
  runAll({"INSERT INTO Recipe (Code, Selected) VALUES (12, Yes)", "INSERT INTO Recipe (Code, Selected) VALUES (13, No)"});
  subClearBasket();
  EXPECT_EQ(count("Recipe WHERE Selected = Yes"), 0);
  subClearBasket();  // an empty basket is no error
}

}  // namespace
