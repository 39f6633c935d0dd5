/*
 * Builds an empty recipe database by running Jet DDL for one of three schema versions.
 * createRecipeDatabase creates the file, then runs createTables in a transaction: first the lists
 * the versions share, then the Recipe, Details and Unit tables of the chosen version, then what
 * 1.1.0 and 2.0.0 add. The order matters because the indexes and the Unit.Name setting need their
 * tables to exist. The Version row goes in last. An exception rolls the work back and closes the
 * database before it reaches the caller.
 */
#include "recipe_schema.h"

#include "data/keyword_tree.h"
#include "data/upgrade.h"
#include "platform/jet/dao.h"

namespace schema {

namespace {

// Tables every version has, in their 1.0.0 form.
void createBaseLists(const jet::Database& db) {
  db.Execute("CREATE TABLE Category (Code LONG, Name TEXT(100), Language BYTE, Selected BIT, Used BIT)");
  db.Execute("CREATE TABLE PortionUnit (Code LONG, PortionUnit TEXT(10), Language BYTE)");
  db.Execute("CREATE TABLE Language (Code BYTE, Language TEXT(20), Selected BIT, Used BIT)");
  db.Execute("CREATE TABLE UNWANTED (Unwanted TEXT(50))");
  db.Execute("CREATE TABLE Version (Version TEXT(10))");
}

// 1.0.0 has SHORT for SourceNum, Details.Unit and Unit.Code, where the later versions have LONG.
// It makes its own indexes, because completeV110 also indexes columns such as Main that this
// Recipe lacks.
void createV100(const jet::Database& db) {
  db.Execute(
      "CREATE TABLE Recipe (Code LONG, Name TEXT(150), Category LONG, PortionValue DOUBLE, PortionUnit LONG, "
      "Note MEMO, Ingredients MEMO, Language BYTE, Picture TEXT(30), Selected BIT, SourceNum SHORT)");
  db.Execute("CREATE INDEX SourceNum ON Recipe (SourceNum)");
  db.Execute("CREATE TABLE Details (CodeRecipe LONG, Name TEXT(255), Type BYTE, Qty DOUBLE, Position LONG, Unit SHORT)");
  db.Execute("CREATE INDEX Unit ON Details (Unit)");
  db.Execute("CREATE TABLE Unit (Code SHORT, Name TEXT(6), Language BYTE, Selected BIT)");
  db.Execute("CREATE INDEX PrimaryKey ON Unit (Code) WITH PRIMARY");
}

void createV110(const jet::Database& db) {
  // [Counter] and [Value] stand in brackets because Jet SQL reserves both words.
  db.Execute(
      "CREATE TABLE Recipe (Code LONG, Name TEXT(150), Category LONG, PortionValue DOUBLE, PortionUnit LONG, "
      "Note MEMO, Ingredients MEMO, Language BYTE, Picture TEXT(30), Selected BIT, SourceNum LONG, "
      "[Counter] LONG, [Value] BYTE, Main BIT)");
  db.Execute(
      "CREATE TABLE Details (CodeRecipe LONG, Name TEXT(255), Type BYTE, Qty DOUBLE, Position LONG, Unit LONG, "
      "SecondCode LONG, Preparation MEMO)");
  db.Execute("CREATE TABLE Unit (Name TEXT(6), Language BYTE, Selected BIT, Code LONG)");
}

// Recipe, Details and Unit of 2.0.0, in the documented field order.
void createV200(const jet::Database& db) {
  db.Execute(
      "CREATE TABLE Recipe (Code LONG, Name TEXT(150), Category LONG, PortionValue DOUBLE, PortionUnit LONG, "
      "Note MEMO, Ingredients MEMO, Language BYTE, Picture TEXT(30), Selected BIT, SourceNum LONG, "
      "[Counter] LONG, [Value] BYTE, Main BIT, PreparationTime TEXT(30), CookingTime TEXT(30))");
  db.Execute(
      "CREATE TABLE Details (CodeRecipe LONG, Name TEXT(255), Type BYTE, Qty DOUBLE, Position LONG, Unit LONG, "
      "SecondCode LONG, Preparation MEMO, CodeN LONG, MsreNo LONG, Weight DOUBLE, QtyW DOUBLE)");
  db.Execute("CREATE TABLE Unit (Code LONG, Name TEXT(6), Language BYTE, Selected BIT)");
}

// Indexes and tables that 1.1.0 and 2.0.0 share.
void completeV110(const jet::Database& db) {
  db.Execute("CREATE INDEX SourceNum ON Recipe (SourceNum)");
  db.Execute("CREATE INDEX [Counter] ON Recipe ([Counter])");
  db.Execute("CREATE INDEX [Value] ON Recipe ([Value])");
  db.Execute("CREATE INDEX Main ON Recipe (Main)");
  db.Execute("CREATE INDEX Unit ON Details (Unit)");
  // The primary key makes Unit.Code unique over the whole table, so units of different languages
  // can't share a code.
  db.Execute("CREATE INDEX PrimaryKey ON Unit (Code) WITH PRIMARY");
  // The CREATE TABLE text doesn't set this field property, so it is set through TableDefs once
  // Unit exists.
  db.TableDefs()["Unit"].Fields("Name").setAllowZeroLength(true);
  createTableSource(db);
  createTableShop(db);
}

void createTables(const jet::Database& db, Version version) {
  createBaseLists(db);
  switch (version) {
    case Version::V100:
      createV100(db);
      break;
    case Version::V110:
      createV110(db);
      completeV110(db);
      break;
    case Version::V200:
      createV200(db);
      completeV110(db);
      createTableKeyword(db);
      createTableKeyDetails(db);
      break;
  }
  // The version text holds only digits and dots, so it needs no escaping inside the quotes.
  db.Execute("INSERT INTO Version (Version) VALUES (\"" + versionText(version) + "\")");
}

}  // namespace

std::string versionText(Version version) {
  switch (version) {
    case Version::V100: return "1.0.0";
    case Version::V110: return "1.1.0";
    case Version::V200: return "2.0.0";
  }
  // Reached only when `version` holds a value outside the three enumerators.
  return "";
}

// Hands the database back open. The file is created before the transaction starts, so the
// transaction covers the tables and the Version row, not the file.
jet::Database createRecipeDatabase(const std::string& path, Version version) {
  auto db = jet::DBEngine::CreateDatabase(path);
  jet::DBEngine::BeginTrans();  // one write to disk instead of hundreds
  try {
    createTables(db, version);
    jet::DBEngine::CommitTrans();
  } catch (...) {
    jet::DBEngine::Rollback();
    db.Close();
    throw;
  }
  return db;
}

}  // namespace schema
