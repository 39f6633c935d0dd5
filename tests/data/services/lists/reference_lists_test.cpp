/*
 * Tests the routines that keep the lists of categories, units, portion units and sources: finding
 * or adding a name, checking whether an entry is in use, and deleting it. The find-or-add routines
 * share one table of cases, so a common rule is written once and run against all of them. They
 * take the name by reference and write the cleaned form back, which is why the tests look at the
 * string after the call as well as at the code. Rules that hold for a single routine, such as
 * length limits and messages, have their own tests.
 */
#include "data/reference_lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/texts.h"
#include "lists_database.h"
#include "platform/forms/testing.h"

namespace {

using ReferenceLists = ListsDatabase;

// The find-or-add routines with their table, in one shape: (name, language).
struct FindOrAddCase {
  const char* name;
  // The name is a non-const reference because the routine changes the caller's string, for example
  // from "  Bowl  " to "Bowl".
  std::function<long(std::string&, long)> findOrAdd;
  const char* table;
  const char* nameField;
  const char* emptyStoredAs;  // what an empty name becomes
};

// Sources have no language, so their entry wraps the routine in a lambda that drops the second
// argument. Unit alone stores an empty name as empty text; the others store Null.
const FindOrAddCase findOrAddCases[] = {
    {"PortionUnit", fctFindOrAddPortionUnit, "PortionUnit", "PortionUnit", "NULL"},
    {"CategoryByQuery", fctFindOrAddCategoryByQuery, "Category", "Name", "NULL"},
    {"Category", fctFindOrAddCategory, "Category", "Name", "NULL"},
    {"Unit", fctFindOrAddUnit, "Unit", "Name", ""},
    {"Source", [](std::string& n, long) { return fctFindOrAddSource(n); }, "Source", "Source", "NULL"},
};

TEST_F(ReferenceLists, PaddedNameAddsOneRowAndComesBackTrimmed) {
  for (const FindOrAddCase& c : findOrAddCases) {
    std::string first = "  Bowl  ";
    const long code = c.findOrAdd(first, 1);
    EXPECT_EQ(code, 1) << c.name << ": the first row of an empty table";
    EXPECT_EQ(first, "Bowl") << c.name;
    std::string again = " bowl";
    // Blanks and case are ignored in the search, so " bowl" finds the row stored as "Bowl" instead
    // of adding a second one.
    EXPECT_EQ(c.findOrAdd(again, 1), code) << c.name;
    EXPECT_EQ(count(c.table), 1) << c.name;
    EXPECT_EQ(value(std::string("SELECT ") + c.nameField + " FROM " + c.table), "Bowl") << c.name;
    // Two cases share the Category table, and the second expects code 1 again, so the rows must go
    // before the next case runs.
    run(std::string("DELETE FROM ") + c.table);
  }
}

TEST_F(ReferenceLists, EmptyNameAddsOneEmptyEntry) {
  for (const FindOrAddCase& c : findOrAddCases) {
    std::string blank = "   ";
    const long code = c.findOrAdd(blank, 1);
    EXPECT_EQ(blank, "") << c.name;
    // In SQL a comparison with Null is never true, so a plain search for an equal name would miss
    // the Null entry and add another row at each call.
    EXPECT_EQ(c.findOrAdd(blank, 1), code) << c.name;
    EXPECT_EQ(count(c.table), 1) << c.name;
    EXPECT_EQ(value(std::string("SELECT ") + c.nameField + " FROM " + c.table), c.emptyStoredAs) << c.name;
    run(std::string("DELETE FROM ") + c.table);
  }
}

// The name goes into the table and is looked up again with its double quote intact; a quote that
// ended the SQL text early would break the insert or the search.
TEST_F(ReferenceLists, NameWithDoubleQuoteIsFoundAgain) {
  for (const FindOrAddCase& c : findOrAddCases) {
    std::string name = "2\" pan";
    const long code = c.findOrAdd(name, 1);
    EXPECT_GT(code, 0) << c.name;
    EXPECT_EQ(c.findOrAdd(name, 1), code) << c.name;
    EXPECT_EQ(count(c.table), 1) << c.name;
    run(std::string("DELETE FROM ") + c.table);
  }
}

// The rows already there have code 4 and language 2. Asking for language 1 therefore adds code 5,
// while asking for "bowls" in language 2 returns the existing 4.
TEST_F(ReferenceLists, NewRowsTakeTheLanguageAndFlags) {
  runAll({"INSERT INTO Category (Code, Name, Language) VALUES (4, \"Soups\", 2)",
          "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (4, \"kg\", 2, No)",
          "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (4, \"bowls\", 2)"});
  std::string soups = "Soups";
  EXPECT_EQ(fctFindOrAddCategoryByQuery(soups, 1), 5);  // same name, other language
  EXPECT_EQ(value("SELECT Language FROM Category WHERE Code = 5"), "1");
  EXPECT_EQ(value("SELECT Selected FROM Category WHERE Code = 5"), "True");
  EXPECT_EQ(value("SELECT Used FROM Category WHERE Code = 5"), "True");
  std::string kg = "kg";
  EXPECT_EQ(fctFindOrAddUnit(kg, 1), 5);
  EXPECT_EQ(value("SELECT Selected FROM Unit WHERE Code = 5"), "True");
  std::string bowls = "bowls";
  EXPECT_EQ(fctFindOrAddPortionUnit(bowls, 2), 4);
  std::string ann = "Ann";
  EXPECT_EQ(fctFindOrAddSource(ann), 1);
  EXPECT_EQ(value("SELECT Selected FROM Source"), "True");
}

// The 24 characters do not fit the PortionUnit field. This routine does not shorten the name as
// the category routines do, but returns -1 and leaves the table empty.
TEST_F(ReferenceLists, NameTooLongForItsFieldAddsNothing) {
  std::string name = "a very long portion unit";
  EXPECT_EQ(fctFindOrAddPortionUnit(name, 1), -1);
  EXPECT_EQ(count("PortionUnit"), 0);
}

// The two find-or-add routines for units turn the failure into -1, but fctAddCategory and the
// checked variant let vb::Error reach the caller.
TEST_F(ReferenceLists, FailingDatabaseGivesNoCode) {
  breakDatabase();
  std::string name = "kg";
  EXPECT_EQ(fctFindOrAddUnit(name, 1), -1);
  EXPECT_EQ(fctFindOrAddEmptyUnit(1), -1);
  EXPECT_THROW(fctAddCategory(name, 1), vb::Error);
  EXPECT_THROW(fctFindOrAddUnitChecked(name, 1), vb::Error);
}

TEST_F(ReferenceLists, CategoryNamesAreCutTo100Characters) {
  const std::string longName(120, 'x');
  std::string name = " " + longName;
  EXPECT_EQ(fctFindOrAddCategory(name, 1), 1);
  // The leading blank is removed before the cut; cutting first would leave only 99 letters.
  EXPECT_EQ(name, std::string(100, 'x'));
  std::string again = longName;
  // The search must use the name cut to 100 characters as well, or the 120 letters would never
  // match the stored row and each call would add one more.
  EXPECT_EQ(fctFindOrAddCategory(again, 1), 1);
  std::string other = "Cakes";
  EXPECT_EQ(fctAddCategory(other, 1), 2);
  std::string same = "Cakes";
  EXPECT_EQ(fctAddCategory(same, 1), 3);  // always adds
  EXPECT_EQ(count("Category"), 3);
}

// Trimming comes before the length check: "  teaspoon " has eight letters and is cut with a
// message, while " pinchs " has exactly six and passes without one.
TEST_F(ReferenceLists, CheckedUnitIsCutToSixWithOneMessage) {
  vb::test::Fakes fakes;
  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1310));
  std::string name = "  teaspoon ";
  EXPECT_EQ(fctFindOrAddUnitChecked(name, 1), 1);
  EXPECT_EQ(name, "teaspo");
  EXPECT_EQ(value("SELECT Name FROM Unit WHERE Code = 1"), "teaspo");
  // Units added by the checked routine are not selected, unlike those from fctFindOrAddUnit.
  EXPECT_EQ(value("SELECT Selected FROM Unit WHERE Code = 1"), "False");
  std::string six = " pinchs ";
  EXPECT_EQ(fctFindOrAddUnitChecked(six, 1), 2);
  EXPECT_EQ(six, "pinchs");
  std::string found = "TEASPO";
  EXPECT_EQ(fctFindOrAddUnitChecked(found, 1), 1);
  std::string otherLanguage = "teaspo";
  EXPECT_EQ(fctFindOrAddUnitChecked(otherLanguage, 2), 3);
  // Four calls have run by now, and only the first one shortened a name.
  EXPECT_EQ(fakes.msgbox.log().size(), 1u);

  fakes.msgbox.expect(vb::vbOKOnly, fctGetText(1310));
  // The first six characters are "pinch " with a blank at the end, so the name is trimmed again
  // after the cut.
  std::string cutAtABlank = "pinch of";
  EXPECT_EQ(fctFindOrAddUnitChecked(cutAtABlank, 1), 4);
  EXPECT_EQ(cutAtABlank, "pinch");
}

// An empty unit may be stored as Null or as empty text, and both are found. Language 1 has only
// "kg" at first, so a new entry gets 9, one above the highest code 8, and the last call finds that
// entry again.
TEST_F(ReferenceLists, EmptyUnitOfALanguage) {
  runAll({"INSERT INTO Unit (Code, Name, Language) VALUES (7, Null, 2)",
          "INSERT INTO Unit (Code, Name, Language) VALUES (8, \"kg\", 1)"});
  EXPECT_EQ(fctFindOrAddEmptyUnit(2), 7);
  EXPECT_EQ(fctFindOrAddEmptyUnit(1), 9);
  EXPECT_EQ(value("SELECT Name FROM Unit WHERE Code = 9"), "");
  EXPECT_EQ(value("SELECT Selected FROM Unit WHERE Code = 9"), "True");
  EXPECT_EQ(fctFindOrAddEmptyUnit(1), 9);
}

TEST_F(ReferenceLists, InUseChecks) {
  runAll({"INSERT INTO Recipe (Code, Category, PortionUnit, SourceNum) VALUES (11, 2, 3, 4)",
          "INSERT INTO Details (CodeRecipe, Unit) VALUES (11, 5)"});
  EXPECT_TRUE(fctIsCategoryUsed(2));
  EXPECT_TRUE(fctIsPortionUnitUsed(3));
  EXPECT_TRUE(fctIsSourceUsed(4));
  EXPECT_TRUE(fctIsUnitUsed(5));
  // Each code refused here is in use in a different column, for example 3 as portion unit but not
  // as category, so a check that reads the wrong column fails.
  EXPECT_FALSE(fctIsCategoryUsed(3));
  EXPECT_FALSE(fctIsPortionUnitUsed(2));
  EXPECT_FALSE(fctIsSourceUsed(5));
  EXPECT_FALSE(fctIsUnitUsed(4));
  breakDatabase();
  EXPECT_TRUE(fctIsUnitUsed(4));  // a failed check never lets a delete through
}

// The delete routines do not look at use themselves: source 1 goes although recipe 11 refers to
// it, and the recipe keeps the number. A caller that wants to prevent this must ask the in-use
// check first.
TEST_F(ReferenceLists, DeletesRemoveOnlyTheRow) {
  runAll({"INSERT INTO Source (SourceNum, Source) VALUES (1, \"Ann\")",
          "INSERT INTO Source (SourceNum, Source) VALUES (2, \"Bob\")",
          "INSERT INTO PortionUnit (Code) VALUES (1)", "INSERT INTO Category (Code) VALUES (1)",
          "INSERT INTO Unit (Code) VALUES (1)", "INSERT INTO Recipe (Code, SourceNum) VALUES (11, 1)"});
  EXPECT_TRUE(fctDeleteSource(1));
  EXPECT_TRUE(fctDeletePortionUnit(1));
  EXPECT_TRUE(fctDeleteCategory(1));
  EXPECT_TRUE(fctDeleteUnit(1));
  EXPECT_EQ(value("SELECT Source FROM Source"), "Bob");
  EXPECT_EQ(count("PortionUnit") + count("Category") + count("Unit"), 0);
  EXPECT_EQ(value("SELECT SourceNum FROM Recipe"), "1");
  breakDatabase();
  EXPECT_THROW(fctDeleteUnit(1), vb::Error);
}

}  // namespace
