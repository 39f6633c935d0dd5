// Recordset behaviour the program relies on: types, moves, positions,
// clones, find, field names, editing.

#include <gtest/gtest.h>

#include "jet_fixture.h"
#include "platform/vb/convert.h"

using namespace jet_test;

namespace {

// Returns the engine error number, or 0 when nothing is thrown, so a missing error shows up as a
// mismatch. Exceptions of other types pass through and fail the test. What the callable did before
// throwing stays done.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const jet::Error& e) {
    return e.number();
  }
  return 0;
}

// Sorts without regard to case: 13 (Apple cake), 12 (pasta al pesto), 11 (Tomato soup); a byte
// order would put Tomato before pasta. The two "" columns have no name of their own, and Name
// comes from both tables, which the field name test uses.
constexpr const char* kListQuery =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
    "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM (Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code) ORDER BY Recipe.Name";

// Without an explicit type, a local table opens as a table recordset, while a linked table or a
// SELECT opens as a dynaset. A type passed by the caller wins over that default.
TEST_F(RecipeDb, OpenTypesAndValueTypes) {
  EXPECT_EQ(db.OpenRecordset("Recipe").Type(), jet::dbOpenTable);
  EXPECT_EQ(db.OpenRecordset("[Unit]").Type(), jet::dbOpenTable);
  EXPECT_EQ(db.OpenRecordset("N_Item").Type(), jet::dbOpenDynaset);
  EXPECT_EQ(db.OpenRecordset("SELECT Code FROM Unit").Type(), jet::dbOpenDynaset);
  EXPECT_EQ(db.OpenRecordset("Recipe", jet::dbOpenSnapshot).Type(), jet::dbOpenSnapshot);

  jet::Recordset rs = db.OpenRecordset("SELECT * FROM Recipe WHERE Code = 11");
  EXPECT_EQ(rs.Fields("Code").Value().type(), vb::VarType::Long);
  EXPECT_EQ(rs.Fields("Language").Value().type(), vb::VarType::Byte);
  EXPECT_EQ(rs.Fields("PortionValue").Value().type(), vb::VarType::Double);
  EXPECT_EQ(rs.Fields("Selected").Value(), vb::Variant(true));
  EXPECT_EQ(rs.Fields("Name").Value(), vb::Variant("Tomato soup"));
  // The fixture's INSERT leaves CookingTime out, so it holds Null rather than an empty string.
  EXPECT_TRUE(rs.Fields("CookingTime").Value().isNull());
  EXPECT_EQ(rs.Fields("Name").Type(), jet::dbText);
  EXPECT_EQ(rs.Fields("Name").Size(), 150);
  EXPECT_EQ(rs.Fields("Note").Type(), jet::dbMemo);
  jet::Recordset shop = db.OpenRecordset("Shop");
  // The fixture inserts this date as quoted text; the DATETIME column makes it read back as a
  // Date.
  EXPECT_EQ(shop.Fields("Date").Value().type(), vb::VarType::Date);
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("Nowhere"); }), jet::err::TableNotFound);
}

TEST_F(RecipeDb, MovesPastEitherEndAndEmptyRecordsets) {
  jet::Recordset empty = db.OpenRecordset("SELECT Code FROM Recipe WHERE Code = 99", jet::dbOpenSnapshot);
  EXPECT_TRUE(empty.Eof());
  // An empty recordset is at both ends at once, which is how a caller can recognise it.
  EXPECT_TRUE(empty.Bof());
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), jet::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { empty.Fields("Code").Value(); }), jet::err::NoCurrentRecord);

  jet::Recordset rs = db.OpenRecordset(kListQuery);
  EXPECT_EQ(rs.Fields("Code").Value(), vb::Variant(13));
  rs.MoveLast();
  rs.MoveNext();  // past the last row: EOF without an error
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(errorOf([&] { rs.Fields("Code").Value(); }), jet::err::NoCurrentRecord);
  // Only the step from the last row to EOF is free; a further MoveNext from EOF is an error.
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), jet::err::NoCurrentRecord);
  rs.MovePrevious();  // back to the last row
  EXPECT_EQ(rs.Fields("Code").Value(), vb::Variant(11));
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(errorOf([&] { rs.Fields("Code").Value(); }), jet::err::NoCurrentRecord);
  // BOF mirrors EOF: one step forward from before the first row lands on the first row again.
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("Code").Value(), vb::Variant(13));

  // Move n from the first row; beyond the end the read fails.
  jet::Recordset stored = db.OpenRecordset("Recipe", jet::dbOpenSnapshot);
  stored.MoveFirst();
  // This table is read in stored order 11, 12, 13, so two steps from the first row reach 13.
  stored.Move(2);
  EXPECT_EQ(stored.Fields("Code").Value(), vb::Variant(13));
  stored.MoveFirst();
  // The move itself must not throw, since it runs outside errorOf; it overshoots the three rows,
  // and the error comes with the read.
  stored.Move(201);
  EXPECT_EQ(errorOf([&] { stored.Fields("Code").Value(); }), jet::err::NoCurrentRecord);
}

TEST_F(RecipeDb, CountPositionAndBookmarks) {
  jet::Recordset rs = db.OpenRecordset(kListQuery);
  // The full count is expected at once, before MoveLast has visited the rows.
  EXPECT_EQ(rs.RecordCount(), 3);
  rs.MoveLast();
  EXPECT_EQ(rs.RecordCount(), 3);
  // Positions start at 0, so the last of three rows is 2 and setting 3 below is refused.
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.setAbsolutePosition(1);
  EXPECT_EQ(rs.Fields("Code").Value(), vb::Variant(12));
  EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(3); }), jet::err::InvalidArgument);

  // The refused position left the recordset on row 1, so this bookmark marks recipe 12.
  jet::Bookmark b = rs.Bookmark();
  // A clone shares the rows and accepts the original's bookmarks, but has a position of its own
  // and starts without a current record.
  jet::Recordset clone = rs.Clone();
  EXPECT_EQ(errorOf([&] { clone.Fields("Code").Value(); }), jet::err::NoCurrentRecord);  // not positioned yet
  clone.setBookmark(b);
  EXPECT_EQ(clone.Fields("Code").Value(), vb::Variant(12));
  clone.MoveFirst();
  EXPECT_EQ(rs.Fields("Code").Value(), vb::Variant(12));  // the original did not move
  rs.MoveFirst();
  EXPECT_EQ(rs.AbsolutePosition(), 0);
}

// Rows deleted through db while recordsets are open must vanish from them without breaking a walk
// in progress, and updates made the same way must show on the next read.
TEST_F(RecipeDb, CloneSeesOtherWritesAndSkipsDeletedRows) {
  jet::Recordset basket =
      db.OpenRecordset("SELECT Code FROM Recipe WHERE (Recipe.Selected = Yes) ORDER BY Recipe.Name ASC;");
  jet::Recordset walk = basket.Clone();
  walk.MoveFirst();
  std::vector<long> seen;
  // Each recipe is deleted while the clone walks over it.
  while (!walk.Eof()) {
    long code = static_cast<long>(walk.Fields("Code").Value().numericValue());
    seen.push_back(code);
    db.Execute("DELETE * FROM Recipe WHERE Code = " + std::to_string(code), jet::dbFailOnError);
    // The current row is already deleted here, yet the walk still has to find its successor: from
    // 13 it goes on to 11, the other selected recipe in name order.
    walk.MoveNext();
  }
  EXPECT_EQ(seen, (std::vector<long>{13, 11}));
  // Both rows of the original are gone, so MoveFirst skips them and finds nothing to stand on.
  EXPECT_EQ(errorOf([&] { basket.MoveFirst(); }), jet::err::NoCurrentRecord);

  jet::Recordset list = db.OpenRecordset("SELECT Code, Name FROM Recipe");
  db.Execute("UPDATE RECIPE SET RECIPE.Name = \"Pesto\" WHERE Code = 12", jet::dbFailOnError);
  EXPECT_EQ(list.Clone().Fields().Count(), 2);
  // Only recipe 12 survived the loop above, so it is the first row; its name was changed after
  // list was opened.
  list.MoveFirst();
  EXPECT_EQ(list.Fields("Name").Value(), vb::Variant("Pesto"));
}

// One search: source is a table name or a SELECT, and expectedCode the key of the first row that
// should match. A negative code means a match is expected but no key is compared, as for UNWANTED,
// which has no code column.
struct FindCase {
  const char* source;
  const char* criteria;
  int expectedCode;  // 0: no match
};

TEST_F(RecipeDb, FindFirstWithTheProgramsCriteria) {
  const FindCase cases[] = {
      {"Category", "Code = 3", 3},
      {"Source", "SourceNum = 2", 2},
      {"Source", "Source = \"MOM\"", 1},
      {"Category", "((Name = \"cakes\") AND (Language=1))", 3},
      {"Unit", "((Name= \"G\") AND (Language=1))", 2},
      {"Recipe", "SourceNum = 2", 13},
      {"Details", "Unit = 3", 13},
      {"Shopping", "((Item = \"TOMATOES\") AND (Code=11) AND ((Unit=\"x\") Or (Unit is Null)))", 0},
      {"Shopping", "((Item = \"TOMATOES\") AND (Code=11) AND ((Unit=\"G\") Or (Unit is Null)))", 11},
      {"UNWANTED", " Ucase(Unwanted) =  'ONION'", -1},
      {"SELECT Code,Name FROM Category", "Code =12", 0},
      {kListQuery, "Recipe.Name Like \"PAS*\"", 12},
      {kListQuery, "Category.Name Like \"soup*\"", 11},
      {kListQuery, "Code =13", 13},
      // Jet arithmetic in criteria
      {"Category", "Code \\ 2 = 1 AND Code / 2 = 1.5", 3},
      {"Category", "Code = - -2", 2},
      {"Recipe", "Name + \" x\" = \"APPLE CAKE X\"", 13},
  };
  for (const auto& c : cases) {
    jet::Recordset rs = db.OpenRecordset(c.source, jet::dbOpenDynaset);
    rs.FindFirst(c.criteria);
    EXPECT_EQ(rs.NoMatch(), c.expectedCode == 0) << c.criteria;
    if (c.expectedCode > 0) {
      // Picks the column holding the expected key. Code is tried first because Recipe has
      // SourceNum too: its search on SourceNum = 2 is checked against recipe 13. Details has
      // neither and falls back to CodeRecipe.
      std::string field = rs.Fields().contains("Code") ? "Code" : rs.Fields().contains("SourceNum") ? "SourceNum"
                                                                                                       : "CodeRecipe";
      EXPECT_EQ(rs.Fields(field).Value(), vb::Variant(c.expectedCode)) << c.criteria;
    }
  }
  jet::Recordset lines = db.OpenRecordset("Details", jet::dbOpenSnapshot);
  lines.FindFirst("CodeRecipe = 11");
  EXPECT_EQ(lines.Fields("Name").Value(), vb::Variant("tomatoes"));
  // FindNext goes on after the current row. Recipe 11 has three lines, so the calls give basil,
  // then cream, and the last one finds no match.
  lines.FindNext("CodeRecipe = 11");
  EXPECT_EQ(lines.Fields("Name").Value(), vb::Variant("basil"));
  lines.FindNext("CodeRecipe = 11");
  lines.FindNext("CodeRecipe = 11");
  EXPECT_TRUE(lines.NoMatch());
  // A bad criterion raises an error instead of setting NoMatch, with separate numbers for an
  // unknown field, an unclosed string and nesting that is too deep.
  EXPECT_EQ(errorOf([&] { lines.FindFirst("Nothing = 1"); }), jet::err::UnknownField);
  EXPECT_EQ(errorOf([&] { lines.FindFirst("Name = \"x"); }), jet::err::SyntaxInCriteria);
  EXPECT_EQ(errorOf([&] { lines.FindFirst(std::string(8000, '(') + "1" + std::string(8000, ')')); }),
            jet::err::QueryTooComplex);
}

// A column name that two tables contribute is reported with its table in front, an expression
// without an alias gets a numbered name, and an alias replaces the name. Lookup ignores case.
TEST_F(RecipeDb, FieldNamesFollowTheEngineRules) {
  jet::Recordset doc = db.OpenRecordset(
      "SELECT Recipe.Code, Recipe.Name , Category.Name , Recipe.PortionValue , Recipe.PortionUnit, Recipe.Note,  "
      "Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit,Recipe.Picture,Recipe.CookingTime, "
      "Recipe.PreparationTime FROM (Recipe INNER JOIN Category ON Recipe.Category = Category.Code) INNER JOIN "
      "PortionUnit ON Recipe.PortionUnit = PortionUnit.Code WHERE Recipe.Code =11 ORDER BY Recipe.name ASC",
      jet::dbOpenSnapshot);
  EXPECT_EQ(doc.Fields(1).Name(), "Recipe.Name");
  EXPECT_EQ(doc.Fields(2).Name(), "Category.Name");
  EXPECT_EQ(doc.Fields(4).Name(), "Recipe.PortionUnit");
  EXPECT_EQ(doc.Fields(8).Name(), "PortionUnit.PortionUnit");
  EXPECT_EQ(doc.Fields("RECIPE.Name").Value(), vb::Variant("Tomato soup"));
  EXPECT_EQ(doc.Fields("CATEGORY.Name").Value(), vb::Variant("Soups, vegetable"));
  // The qualified form is accepted for lookup even though only one table in this query supplies
  // Picture.
  EXPECT_EQ(doc.Fields("Recipe.picture").Value(), vb::Variant("soup.jpg"));
  EXPECT_EQ(doc.Fields("Code").Value(), vb::Variant(11));

  jet::Recordset list = db.OpenRecordset(kListQuery);
  // Numbering runs over the unnamed expressions, not over column positions: columns 3 and 5 become
  // Expr1000 and Expr1001.
  EXPECT_EQ(list.Fields(3).Name(), "Expr1000");
  EXPECT_EQ(list.Fields(5).Name(), "Expr1001");
  EXPECT_EQ(list.Fields(1).Name(), "Recipe.Name");

  jet::Recordset aliased = db.OpenRecordset(
      "SELECT Details.Qty, Unit.Name AS Unit, Details.Name as Ingredients, DETAILS.Unit, DETAILS.Position  FROM "
      "Details LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE (((Details.CodeRecipe) = 11)) ORDER BY "
      "Details.Position;");
  EXPECT_EQ(aliased.Fields(1).Name(), "Unit");
  EXPECT_EQ(aliased.Fields(2).Name(), "Ingredients");
  // Read by index because the alias in column 1 is also called Unit. This is the unit code of the
  // tomatoes line, 2, not the unit's name.
  EXPECT_EQ(aliased.Fields(3).Value(), vb::Variant(2));
  EXPECT_EQ(valueOf(db, "SELECT Max(Code) AS MaxOfCode FROM Recipe"), vb::Variant(13));
  EXPECT_EQ(db.OpenRecordset("SELECT Max(Code) AS MaxOfCode FROM Recipe").Fields(0).Name(), "MaxOfCode");
}

// Follows one row through its whole life: added, found again by bookmark, edited, deleted. The
// fixture's tomatoes row is the reference for where the recordset stands and what must remain.
TEST_F(RecipeDb, AddNewEditUpdateDeleteOnATable) {
  jet::Recordset shopping = db.OpenRecordset("Shopping");
  shopping.MoveFirst();
  shopping.AddNew();
  EXPECT_EQ(shopping.EditMode(), jet::dbEditAdd);
  shopping.Fields("Code").setValue(12);
  shopping.Fields("Item").setValue("eggs");
  shopping.Fields("Qty").setValue("3");  // typed text into a number field
  EXPECT_EQ(shopping.Fields("Code").Value(), vb::Variant(12));  // the buffer reads back before Update
  shopping.Update();
  EXPECT_EQ(shopping.Fields("Item").Value(), vb::Variant("tomatoes"));  // still on the row it was on
  // Saving a new row does not move to it; LastModified is the way to reach it.
  shopping.setBookmark(shopping.LastModified());
  EXPECT_EQ(shopping.Fields("Item").Value(), vb::Variant("eggs"));
  EXPECT_EQ(shopping.Fields("Qty").Value(), vb::Variant(3.0));
  shopping.Edit();
  shopping.Fields("Price").setValue(0.5);
  shopping.Update();
  EXPECT_EQ(rowsOf(db, "SELECT Item, Qty, Price FROM Shopping WHERE Code = 12"), "eggs\t3\t0.5\n");
  shopping.MoveLast();  // a new row comes last in the natural order
  EXPECT_EQ(shopping.Fields("Item").Value(), vb::Variant("eggs"));
  EXPECT_EQ(shopping.RecordCount(), 2);
  shopping.Delete();
  // Delete leaves the recordset standing on the removed row, and reading there fails until a move
  // picks another.
  EXPECT_EQ(errorOf([&] { shopping.Fields("Item").Value(); }), jet::err::RecordDeleted);
  EXPECT_EQ(shopping.RecordCount(), 1);
  EXPECT_EQ(countOf(db, "Shopping"), 1);
  // No Edit or AddNew is pending at this point, so there is nothing to save.
  EXPECT_EQ(errorOf([&] { shopping.Update(); }), jet::err::UpdateWithoutEdit);
  shopping.MoveFirst();
  shopping.Edit();
  shopping.Fields("Item").setValue("changed");
  // Drops the buffer, so the stored row keeps its old text.
  shopping.CancelUpdate();
  EXPECT_EQ(valueOf(db, "SELECT Item FROM Shopping"), vb::Variant("tomatoes"));
}

// A value is checked when it is assigned, not at Update. A refused one leaves the field as it was
// and the AddNew pending, so the same row can still be completed and saved.
TEST_F(RecipeDb, FieldAssignmentChecksLeaveTheBufferUsable) {
  jet::Recordset recipe = db.OpenRecordset("Recipe", jet::dbOpenDynaset);
  recipe.AddNew();
  recipe.Fields("Code").setValue(14);
  EXPECT_EQ(errorOf([&] { recipe.Fields("Name").setValue(std::string(151, 'x')); }), jet::err::FieldTooSmall);
  // Language is a BYTE field, whose largest value is 255.
  EXPECT_EQ(errorOf([&] { recipe.Fields("Language").setValue(300); }), jet::err::NumericOverflow);
  EXPECT_EQ(errorOf([&] { recipe.Fields("PortionValue").setValue("two"); }), jet::err::TypeConversion);
  EXPECT_TRUE(recipe.Fields("Name").Value().isNull());
  // Exactly the declared length of the field, so it must be accepted where 151 characters were
  // not.
  recipe.Fields("Name").setValue(std::string(150, 'y'));
  recipe.Fields("PortionValue").setValue("");  // "" in a number field is Null
  recipe.Fields("Selected").setValue("1");
  recipe.Update();
  // Main was never assigned, and a BIT field then reads False, not Null.
  EXPECT_EQ(rowsOf(db, "SELECT PortionValue, Selected, Main FROM Recipe WHERE Code = 14"), "NULL\tTrue\tFalse\n");
  // Recipes 11 and 13 from the fixture plus the new 14, whose "1" must have been stored in the
  // form that Yes matches.
  EXPECT_EQ(valueOf(db, "SELECT Count(*) FROM Recipe WHERE Selected = Yes"), vb::Variant(3));
}

// Whichever form is assigned, the stored value must be the one a comparison with Yes finds, so
// each write is checked both through the field and through a query.
TEST_F(RecipeDb, BooleansWrittenInAnyFormMatchYes) {
  jet::Recordset langs = db.OpenRecordset("SELECT Selected, Language, Code FROM Language WHERE Used = Yes");
  const vb::Variant writes[] = {vb::Variant(1), vb::Variant("1"), vb::Variant(true), vb::Variant("True"),
                                vb::Variant(-1)};
  for (const auto& w : writes) {
    langs.MoveFirst();
    langs.Edit();
    langs.Fields("Selected").setValue(w);
    langs.Update();
    EXPECT_EQ(langs.Fields("Selected").Value(), vb::Variant(true)) << textOf(w);
    EXPECT_EQ(countOf(db, "Language WHERE Selected = Yes AND Code = 1"), 1) << textOf(w);
    langs.Edit();
    // Back to False, so that the next form has to change the stored value and cannot pass on what
    // the previous one left.
    langs.Fields("Selected").setValue("0");
    langs.Update();
    EXPECT_EQ(langs.Fields("Selected").Value(), vb::Variant(false));
  }
}

// Covers recordsets that refuse any edit (snapshots, read-only dynasets, linked tables) and then
// an editable one with a single column that cannot be written.
TEST_F(RecipeDb, SnapshotsAndComputedColumnsRefuseWrites) {
  jet::Recordset snap = db.OpenRecordset("Recipe", jet::dbOpenSnapshot);
  EXPECT_EQ(errorOf([&] { snap.Edit(); }), jet::err::NotUpdatable);
  EXPECT_EQ(errorOf([&] { snap.AddNew(); }), jet::err::NotUpdatable);
  jet::Recordset readOnly = db.OpenRecordset("Recipe", jet::dbOpenDynaset, jet::dbReadOnly);
  EXPECT_EQ(errorOf([&] { readOnly.Edit(); }), jet::err::NotUpdatable);
  jet::Recordset link = db.OpenRecordset("N_Item");
  // A linked table opens as a dynaset, yet its rows cannot be edited through the link.
  EXPECT_EQ(errorOf([&] { link.Edit(); }), jet::err::NotUpdatable);

  jet::Recordset grid = db.OpenRecordset(
      "SELECT CodeRecipe, Position, Qty, Unit, Name, CodeN As Link, CodeN, Weight, MsreNo, QtyW, \"\" As UnitName "
      "FROM Details WHERE (((Details.CodeRecipe) = 11)) ORDER BY Details.Position;");
  grid.Edit();
  // UnitName is a constant in the SELECT with no column behind it. Refusing it does not end the
  // Edit, and the assignments that follow are still saved.
  EXPECT_EQ(errorOf([&] { grid.Fields("UnitName").setValue("g"); }), jet::err::FieldNotUpdatable);
  EXPECT_FALSE(grid.Fields("UnitName").DataUpdatable());
  grid.Fields("Link").setValue(1001);  // an alias of a base column stays writable
  grid.Fields("QtyW").setValue("2.5");
  grid.Update();
  EXPECT_EQ(rowsOf(db, "SELECT CodeN, QtyW FROM Details WHERE Position = 1"), "1001\t2.5\n");
}

// Writes through a clone must reach the tables and show in the original, even when the rows come
// from a join.
TEST_F(RecipeDb, EditThroughACloneOfAJoin) {
  // Clears the flags first, so the count of 3 further down can only come from the writes made by
  // the clone.
  db.Execute("UPDATE RECIPE SET Recipe.Selected = No WHERE Recipe.Selected = Yes", jet::dbFailOnError);
  jet::Recordset list = db.OpenRecordset(kListQuery);
  jet::Recordset clone = list.Clone();
  clone.MoveFirst();
  while (!clone.Eof()) {
    clone.Edit();
    clone.Fields("Recipe.Selected").setValue(true);
    clone.Update();
    clone.MoveNext();
  }
  EXPECT_EQ(countOf(db, "Recipe WHERE Selected = Yes"), 3);
  list.MoveFirst();
  EXPECT_EQ(list.Fields("Selected").Value(), vb::Variant(true));
  // A column of the other table is written to its own row.
  list.Edit();
  // The first row by name is Apple cake in category 3, so that Category row is changed while the
  // recipe, which also has a Name column, keeps its own.
  list.Fields("Category.Name").setValue("Cakes & tarts");
  list.Update();
  EXPECT_EQ(valueOf(db, "SELECT Name FROM Category WHERE Code = 3"), vb::Variant("Cakes & tarts"));
}

// The new row lives in its recordset's buffer until Update, so writes to other tables on the same
// database in between must neither save nor disturb it.
TEST_F(RecipeDb, PendingAddNewWhileOtherTablesAreWritten) {
  jet::Recordset recipe = db.OpenRecordset("Recipe", jet::dbOpenDynaset);
  recipe.AddNew();
  recipe.Fields("Code").setValue(14);
  // Recipe 14 is not stored yet; the schema declares no relation between the tables, so its
  // keyword line can go in first.
  db.Execute("INSERT INTO KeyDetails (CodeRecipe,CodeKey) VALUES (14,2)");
  jet::Recordset details = db.OpenRecordset("Details", jet::dbOpenDynaset);
  details.AddNew();
  details.Fields("CodeRecipe").setValue(14);
  details.Update();
  recipe.Fields("Name").setValue("New one");
  recipe.Update();
  recipe.setBookmark(recipe.LastModified());  // edited again once stored
  recipe.Edit();
  recipe.Fields("Picture").setValue("new.jpg");
  recipe.Update();
  EXPECT_EQ(rowsOf(db, "SELECT Name, Picture FROM Recipe WHERE Code = 14"), "New one\tnew.jpg\n");
}

// Two Database objects on one path see each other's writes, but each is closed separately.
TEST_F(RecipeDb, DatabasesOnOneFileShareTheirRows) {
  jet::Database control = jet::DBEngine::OpenDatabase(path);
  jet::Recordset rs = control.OpenRecordset("SELECT Code, Name FROM Unit");
  db.Execute("UPDATE Unit SET Unit.Name = \"kg\" WHERE Code = 2", jet::dbFailOnError);
  // The recordset was opened before the update, so the search has to read the row afresh to show
  // kg.
  rs.FindFirst("Code = 2");
  EXPECT_EQ(rs.Fields("Name").Value(), vb::Variant("kg"));
  // Links are kept in the file, so the second object can query the nutrient tables without linking
  // them again.
  EXPECT_EQ(control.OpenRecordset("SELECT Name FROM N_Item WHERE CodeN = 1001").Fields(0).Value(),
            vb::Variant("Onions, raw"));
  control.Close();
  control.Close();  // closing twice is harmless
  // Closing twice is accepted, but using the object after closing is an error.
  EXPECT_EQ(errorOf([&] { control.OpenRecordset("Unit"); }), jet::err::ObjectClosed);
  EXPECT_EQ(rs.RecordCount(), 4);  // an open recordset outlives its Database object
  EXPECT_TRUE(db.isOpen());
  jet::Database never;
  never.Close();
}

// More rows than a table recordset keeps in memory: rows read again come
// from the file, deleted ones stay deleted.
TEST_F(RecipeDb, ALargeTableRecordsetWalksBothWaysAndRemembersDeletions) {
  // One transaction around the 6000 inserts avoids a separate commit for each. Together with the
  // fixture's three rows this makes 6003.
  jet::DBEngine::BeginTrans();
  for (int i = 0; i < 6000; ++i) db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"w" + std::to_string(i) + "\")");
  jet::DBEngine::CommitTrans();
  jet::Recordset words = db.OpenRecordset("UNWANTED", jet::dbOpenDynaset);
  EXPECT_EQ(words.RecordCount(), 6003);
  long seen = 0;
  for (; !words.Eof(); words.MoveNext(), ++seen) {
    // One fixture row holds Null, which is turned into an empty string before the conversion to
    // text.
    const std::string w = vb::CStr(vb::nullTo(words.Fields("Unwanted").Value(), ""));
    // Deleting the current row must not upset the loop's MoveNext. Rows are counted as they are
    // visited, so seen still reaches 6003 while RecordCount drops to 6001.
    if (w == "w10" || w == "w5000") words.Delete();
  }
  EXPECT_EQ(seen, 6003);
  EXPECT_EQ(words.RecordCount(), 6001);
  words.MoveLast();
  EXPECT_EQ(words.Fields("Unwanted").Value(), vb::Variant("w5999"));
  seen = 0;
  // The way back passes both gaps, one near each end of the table, and must step over them.
  for (; !words.Bof(); words.MovePrevious()) {
    const std::string w = vb::CStr(vb::nullTo(words.Fields("Unwanted").Value(), ""));
    EXPECT_NE(w, "w10");
    EXPECT_NE(w, "w5000");
    ++seen;
  }
  EXPECT_EQ(seen, 6001);
  words.FindFirst("Unwanted = \"w4321\"");
  // Stops the test here if the row is missing, since the edit below needs the found row as its
  // current record.
  ASSERT_FALSE(words.NoMatch());
  words.Edit();
  words.Fields("Unwanted").setValue("changed");
  words.Update();
  EXPECT_EQ(countOf(db, "UNWANTED WHERE Unwanted = \"changed\""), 1);
  EXPECT_EQ(countOf(db, "UNWANTED"), 6001);
}

// The table changes after the recordset has counted its rows and moved to the end, and later
// finds, counts and moves must reflect the new contents.
TEST_F(RecipeDb, TableRecordsetsReadRowsWhenUsedAndFollowWrites) {
  jet::DBEngine::BeginTrans();
  for (int i = 0; i < 300; ++i) db.Execute("INSERT INTO UNWANTED (Unwanted) VALUES (\"word " + std::to_string(i) + "\")");
  jet::DBEngine::CommitTrans();
  jet::Recordset words = db.OpenRecordset("UNWANTED");
  EXPECT_EQ(words.RecordCount(), 303);
  words.MoveLast();
  EXPECT_EQ(words.Fields("Unwanted").Value(), vb::Variant("word 299"));
  // Written and deleted behind the recordset's back: every row is stale now.
  db.Execute("UPDATE UNWANTED SET Unwanted = \"WORD ONE\" WHERE Unwanted = \"word 1\"");
  // In a Jet pattern # stands for one digit, so this removes "word 20" to "word 29" but neither
  // "word 2" nor "word 200". Ten rows fewer than 303 gives the 293 expected below.
  db.Execute("DELETE FROM UNWANTED WHERE Unwanted Like \"word 2#\"");
  words.FindFirst("Unwanted = \"word one\"");
  EXPECT_FALSE(words.NoMatch());
  EXPECT_EQ(words.Fields("Unwanted").Value(), vb::Variant("WORD ONE"));
  EXPECT_EQ(words.RecordCount(), 293);
  words.FindFirst("Unwanted = \"word 25\"");
  EXPECT_TRUE(words.NoMatch());
  words.AddNew();
  words.Fields("Unwanted").setValue("last");
  words.Update();
  // The added row must come after "word 299", even though rows before it were deleted.
  words.MoveLast();
  EXPECT_EQ(words.Fields("Unwanted").Value(), vb::Variant("last"));
}

}  // namespace
