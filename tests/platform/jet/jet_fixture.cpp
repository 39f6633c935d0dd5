/*
 * Builds the databases that a RecipeDb test runs on and turns query results into values a test can
 * compare. SetUp creates the nutrient file first, then gives the recipe database its tables, rows
 * and links inside one transaction; TearDown rolls back a transaction still open and closes the
 * database. Tables must exist before rows, and the nutrient file is committed and closed before
 * its tables are linked by path. For reading, rowsOf prints fields through textOf, and countOf
 * goes through valueOf. Tests depend on the exact rows and their insertion order, so changing the
 * data can break expected values elsewhere.
 */
#include "jet_fixture.h"


#include "platform/jet/detail/values.h"

namespace jet_test {

// Statements run in array order, so each CREATE INDEX has to follow the CREATE TABLE it names.
// Field sizes matter to tests as well: Name TEXT(150) in Recipe is checked with texts of 150 and
// 151 characters.
void createRecipeSchema(jet::Database& db) {
  const char* tables[] = {
      "CREATE TABLE Recipe (Code LONG, Name TEXT(150), Category LONG, PortionValue DOUBLE, PortionUnit LONG, "
      "Note MEMO, Ingredients MEMO, Language BYTE, Picture TEXT(30), Selected BIT, SourceNum LONG, Counter LONG, "
      "[Value] BYTE, Main BIT, PreparationTime TEXT(30), CookingTime TEXT(30))",
      "CREATE TABLE Details (CodeRecipe LONG, Name TEXT(255), Type BYTE, Qty DOUBLE, Position LONG, Unit LONG, "
      "SecondCode LONG, Preparation MEMO, CodeN LONG, MsreNo LONG, Weight DOUBLE, QtyW DOUBLE)",
      "CREATE TABLE Category (Code LONG, Name TEXT(100), Language BYTE, Selected BIT, Used BIT)",
      "CREATE TABLE Unit (Code LONG, Name TEXT(6), Language BYTE, Selected BIT)",
      "CREATE TABLE PortionUnit (Code LONG, PortionUnit TEXT(10), Language BYTE)",
      "CREATE TABLE Language (Code BYTE, Language TEXT(20), Selected BIT, Used BIT)",
      "CREATE TABLE Source (SourceNum LONG, Source TEXT(50), Selected BIT)",
      "CREATE TABLE Keyword (Code LONG, Name TEXT(50), Parent LONG)",
      "CREATE TABLE KeyDetails (CodeRecipe LONG, CodeKey LONG, KeyName TEXT(25))",
      "CREATE TABLE Shop (Code LONG, Name TEXT(40), [Date] DATETIME)",
      "CREATE TABLE Shopping (Code LONG, Item TEXT(50), Qty DOUBLE, Unit TEXT(6), Price DOUBLE, Total DOUBLE)",
      "CREATE TABLE UNWANTED (Unwanted TEXT(50))",
      "CREATE TABLE Version (Version TEXT(10))",
      "CREATE INDEX SourceNum ON Recipe (SourceNum)",
      "CREATE INDEX [Counter] ON Recipe ([Counter])",
      "CREATE INDEX [Value] ON Recipe ([Value])",
      "CREATE INDEX Main ON Recipe (Main)",
      "CREATE INDEX Unit ON Details (Unit)",
      "CREATE INDEX PrimaryKey ON Unit (Code) WITH PRIMARY",
      "CREATE INDEX PrimaryKey ON Source (SourceNum) WITH PRIMARY",
      "CREATE INDEX SourceNum ON Source (SourceNum)",
      "CREATE INDEX Selected ON Source (Selected)",
      "CREATE INDEX PrimaryKey ON Keyword (Parent,Name) WITH PRIMARY",
      "CREATE INDEX Code ON Keyword (Code)",
      "CREATE INDEX CodeRecipe ON KeyDetails (CodeRecipe)",
      "CREATE INDEX PrimaryKey ON Shop (Code) WITH PRIMARY",
      "CREATE INDEX Code ON Shop (Code)",
      "CREATE INDEX Code ON Shopping (Code)",
  };
  for (const char* sql : tables) db.Execute(sql, jet::dbFailOnError);
  // Set before any row goes in, because fillRecipeRows stores unit 1 with the name "".
  db.TableDefs()["Unit"].Fields("Name").setAllowZeroLength(true);
}

// The recipes are stored as 11, 12, 13 but sort by name as 13 (Apple cake), 12 (pasta al pesto),
// 11 (Tomato soup), which lets a test tell stored order from sorted order. The category and
// portion unit of each recipe have matching rows, so inner joins on them keep all three.
void fillRecipeRows(jet::Database& db) {
  const char* rows[] = {
      "INSERT INTO Version (Version) VALUES (\"2.0.0\")",
      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (1, \"English\", Yes, Yes)",
      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (2, \"Français\", No, No)",
      "INSERT INTO Language (Code, Language, Selected, Used) VALUES (3, \"Deutsch\", Yes, Yes)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (1, Null, 1, Yes, Yes)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (2, \"Soups, vegetable\", 1, Yes, Yes)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (3, \"Cakes\", 1, Yes, Yes)",
      "INSERT INTO Category (Code, Name, Language, Selected, Used) VALUES (4, \"Gâteaux\", 2, Yes, No)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (1, \"\", 1, Yes)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (2, \"g\", 1, Yes)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (3, \"cup\", 1, Yes)",
      "INSERT INTO Unit (Code, Name, Language, Selected) VALUES (4, \"tbsp\", 1, No)",
      "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (1, Null, 1)",
      "INSERT INTO PortionUnit (Code, PortionUnit, Language) VALUES (2, \"persons\", 1)",
      "INSERT INTO Source (SourceNum, Source, Selected) VALUES (0, \"\", Yes)",
      "INSERT INTO Source (SourceNum, Source, Selected) VALUES (1, \"Mom\", Yes)",
      "INSERT INTO Source (SourceNum, Source, Selected) VALUES (2, \"Chef Émile\", No)",
      "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, Picture, "
      "Selected, SourceNum, Counter, [Value], Main) VALUES (11, \"Tomato soup\", 2, 4, 2, \"Cook.\", "
      "\"tomato basil cream\", 1, \"soup.jpg\", Yes, 1, 0, 0, Yes)",
      "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, Picture, "
      "Selected, SourceNum, Counter, [Value], Main) VALUES (12, \"pasta al pesto\", 3, 2, 2, Null, "
      "\"pasta basil garlic\", 1, Null, No, 0, 0, 0, Yes)",
      "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, Picture, "
      "Selected, SourceNum, Counter, [Value], Main) VALUES (13, \"Apple cake\", 3, 8, 2, \"Bake.\", "
      "\"apple flour sugar\", 3, Null, Yes, 2, 0, 0, Yes)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) VALUES (11, \"tomatoes\", 0, 0.25, 1, 2, 0)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) VALUES (11, \"basil\", 0, 1, 2, 1, 0)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) VALUES (12, \"pasta\", 0, 100, 3, 2, 0)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) VALUES (13, \"flour\", 0, 0.5, 4, 3, 0)",
      "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) VALUES (11, \"cream\", 0, 0.1, 5, 3, 0)",
      "INSERT INTO Keyword (Code, Name, Parent) VALUES (1, \"Type of cuisine\", -10)",
      "INSERT INTO Keyword (Code, Name, Parent) VALUES (2, \"Italian\", 1)",
      "INSERT INTO KeyDetails (CodeRecipe, CodeKey) VALUES (12, 2)",
      "INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (11, \"Mom's pie\")",
      "INSERT INTO Shop (Code, Name, [Date]) VALUES (11, \"Saturday\", \"2024-03-02 10:30:00\")",
      "INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (11, \"tomatoes\", 1, \"g\", 2, 2)",
      "INSERT INTO UNWANTED (Unwanted) VALUES (\"garlic\")",
      "INSERT INTO UNWANTED (Unwanted) VALUES (Null)",
      "INSERT INTO UNWANTED (Unwanted) VALUES (\"Onion\")",
  };
  // Insertion order counts: a search for CodeRecipe = 11 in Details is expected to meet tomatoes,
  // basil and cream, which are the first, second and fifth lines stored.
  for (const char* sql : rows) db.Execute(sql, jet::dbFailOnError);
}

// Uses a transaction of its own, begun and committed here, so call it while no other one is open.
// N_Name gets no rows and exists only as an empty table to link.
void createNutrientDatabase(const std::string& path) {
  jet::Database nut = jet::DBEngine::CreateDatabase(path);
  jet::DBEngine::BeginTrans();
  const char* sql[] = {
      "CREATE TABLE N_Item (CodeN LONG, Name TEXT(200))",
      "CREATE TABLE N_Details (CodeN LONG, NoNut LONG, NutVal DOUBLE)",
      "CREATE TABLE N_Measure (MsreNo LONG, Description TEXT(100))",
      "CREATE TABLE N_Name (NoNut LONG, Name TEXT(60))",
      "CREATE TABLE N_Weight (CodeN LONG, MsreNo LONG, Gm_Wt DOUBLE)",
      "INSERT INTO N_Item (CodeN, Name) VALUES (1001, \"Onions, raw\")",
      "INSERT INTO N_Item (CodeN, Name) VALUES (1002, \"Onion rings, frozen\")",
      "INSERT INTO N_Item (CodeN, Name) VALUES (1003, \"Tomatoes, RAW\")",
      "INSERT INTO N_Details (CodeN, NoNut, NutVal) VALUES (1001, 208, 40)",
      "INSERT INTO N_Measure (MsreNo, Description) VALUES (3, \"cup, chopped\")",
      "INSERT INTO N_Weight (CodeN, MsreNo, Gm_Wt) VALUES (1001, 3, 160)",
  };
  for (const char* s : sql) nut.Execute(s, jet::dbFailOnError);
  jet::DBEngine::CommitTrans();
  // From here on the file is referred to by its path alone, in the connect string of each link.
  nut.Close();
}

// Each link takes the same name in the recipe database as the table has in the nutrient file, so
// queries can name N_Item directly.
void linkNutrientTables(jet::Database& db, const std::string& nutrientPath) {
  for (const char* name : {"N_Details", "N_Item", "N_Measure", "N_Name", "N_Weight"}) {
    jet::TableDef td = db.CreateTableDef(name);
    td.setConnect(";Database=" + nutrientPath);
    td.setSourceTableName(name);
    // The connect string and source name are set first because Append is what turns the definition
    // into a table of the database.
    db.TableDefs().Append(td);
  }
}

// Null prints as NULL and Empty as nothing, so the two can be told apart in expected text. A
// stored string "NULL" would print the same as a real Null.
std::string textOf(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Null: return "NULL";
    case vb::VarType::Empty: return "";
    case vb::VarType::Boolean: return v.rawBool() ? "True" : "False";
    case vb::VarType::String: return v.rawString();
    case vb::VarType::Double: {
      std::string s = std::to_string(v.rawDouble());
      // std::to_string gives six decimals, so 0.5 arrives as 0.500000 and is cut to 0.5. For 100
      // the cut stops at the point, leaving "100.", and the next step drops the point; the zeros
      // before it survive. Anything that rounds to zero at six decimals prints as 0.
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
      return s;
    }
    case vb::VarType::Date: return jet::detail::isoFromSerial(v.rawDate());
    // Remaining types print as whole numbers; the cast would drop a fraction.
    default: return std::to_string(static_cast<long long>(v.numericValue()));
  }
}

// A row of eggs, 3 and 0.5 becomes "eggs\t3\t0.5\n". A query without rows gives an empty string,
// not an error.
std::string rowsOf(const jet::Database& db, const std::string& sql) {
  jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  std::string out;
  int n = rs.Fields().Count();
  while (!rs.Eof()) {
    // The brackets around the conditional are needed: without them the text would belong to its
    // last branch, and fields after the first would print as bare tabs.
    for (int i = 0; i < n; ++i) out += (i ? "\t" : "") + textOf(rs.Fields(i).Value());
    out += "\n";
    rs.MoveNext();
  }
  return out;
}

// Reads the first field of the first row and ignores the rest. With no rows there is no current
// record, and reading the value raises an engine error.
vb::Variant valueOf(const jet::Database& db, const std::string& sql) {
  jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
  return rs.Fields(0).Value();
}

// The argument is pasted after FROM, so it may be a bare table name or carry a condition, as in
// "Language WHERE Selected = Yes AND Code = 1". Count(*) yields one row even when nothing matches,
// so the result is then 0.
long countOf(const jet::Database& db, const std::string& tableAndWhere) {
  return static_cast<long>(valueOf(db, "SELECT Count(*) FROM " + tableAndWhere).numericValue());
}

// The nutrient file is made before BeginTrans because createNutrientDatabase runs its own
// transaction on the same engine. Links come last, inside the transaction that also covers schema
// and rows, so this setup is committed once as a whole.
void RecipeDb::SetUp() {
  path = folder.file("Recipes.cmc");
  nutrientPath = folder.file("Cvs_Nut.mdb");
  createNutrientDatabase(nutrientPath);
  db = jet::DBEngine::CreateDatabase(path);
  jet::DBEngine::BeginTrans();
  createRecipeSchema(db);
  fillRecipeRows(db);
  linkNutrientTables(db, nutrientPath);
  jet::DBEngine::CommitTrans();
}

void RecipeDb::TearDown() {
  // The workspace belongs to the engine, not to this fixture, so a transaction left open by a
  // failed test or a SetUp that stopped halfway would otherwise reach the next test.
  if (jet::DBEngine::Workspaces(0).inTransaction()) jet::DBEngine::Workspaces(0).Rollback();
  db.Close();
}

}  // namespace jet_test
