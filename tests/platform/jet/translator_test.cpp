// Golden translations for the rewrites that are easy to get subtly wrong,
// and the text rules (collation, Like) on their own.

#include <gtest/gtest.h>

#include "platform/jet/detail/sql_ast.h"
#include "platform/jet/detail/text_rules.h"
#include "platform/jet/detail/translator.h"
#include "platform/jet/error.h"
#include "platform/jet/sql_text.h"

using namespace jet::detail;

namespace {

// Builds the schema the cases translate against: the callable answers true for each table name
// except N_Item, which so plays the linked table. That answer decides whether a plain read gets a
// rowid order and whether a table supplies dynaset keys.
SchemaInfo localTables() {
  return SchemaInfo{[](std::string_view name) { return !sameName(name, "N_Item"); }, {}};
}

// One Jet statement and the exact SQLite text it must become. The two are compared as whole
// strings, so quoting, spacing and kept parentheses all count.
struct Golden {
  const char* jet;
  const char* sqlite;
};

TEST(Translator, Rewrites) {
  const Golden cases[] = {
      // literals
      {"UPDATE Recipe SET Name = \"Mom's \"\"pie\"\"\" WHERE Code = 11",
       "UPDATE \"Recipe\" SET \"Name\" = 'Mom''s \"pie\"' WHERE \"Code\" = 11"},
      {"UPDATE Recipe SET Picture = 'a''b.jpg', Note = \"\" WHERE Code = -2",
       "UPDATE \"Recipe\" SET \"Picture\" = 'a''b.jpg', \"Note\" = '' WHERE \"Code\" = -2"},
      {"UPDATE Details SET Weight=28.35 WHERE Qty = 1e3", "UPDATE \"Details\" SET \"Weight\" = 28.35 WHERE \"Qty\" = 1000"},
      // Yes/No/True/False
      {"UPDATE Language SET Language.Used = No WHERE Selected = YES OR Used = True OR Used = false",
       "UPDATE \"Language\" SET \"Used\" = 0 WHERE \"Selected\" = -1 OR \"Used\" = -1 OR \"Used\" = 0"},
      // = Null and <> Null
      {"SELECT Unwanted FROM UNWANTED WHERE Unwanted<>null ORDER BY Unwanted ASC",
       "SELECT \"Unwanted\" FROM \"UNWANTED\" WHERE \"Unwanted\" IS NOT NULL ORDER BY \"Unwanted\""},
      {"UPDATE Recipe SET Note = Null WHERE Note = Null", "UPDATE \"Recipe\" SET \"Note\" = NULL WHERE \"Note\" IS NULL"},
      // DELETE forms
      {"DELETE * FROM Recipe WHERE Code = 11", "DELETE FROM \"Recipe\" WHERE \"Code\" = 11"},
      {"DELETE Source.*, Source.SourceNum From Source WHERE (((Source.SourceNum)=2));",
       "DELETE FROM \"Source\" WHERE (((\"Source\".\"SourceNum\") = 2))"},
      {"DELETE DISTINCTROW Unit.*, Details.Unit FROM Unit LEFT JOIN Details ON Unit.Code = Details.Unit WHERE "
       "(((Details.Unit) Is Null));",
       "DELETE FROM \"Unit\" WHERE rowid IN (SELECT \"Unit\".rowid FROM \"Unit\" LEFT JOIN \"Details\" ON "
       "\"Unit\".\"Code\" = \"Details\".\"Unit\" WHERE (((\"Details\".\"Unit\") IS NULL)))"},
      // UPDATE over a join
      {"UPDATE Language INNER JOIN Category ON Language.Code = Category.Language SET Category.Used = True  WHERE "
       "(((Language.Used)=True));",
       "UPDATE \"Category\" SET \"Used\" = -1 WHERE rowid IN (SELECT \"Category\".rowid FROM \"Language\" INNER JOIN "
       "\"Category\" ON \"Language\".\"Code\" = \"Category\".\"Language\" WHERE (((\"Language\".\"Used\") = -1)))"},
      // joins nested on the right become left-deep
      {"SELECT Category.Name FROM Language INNER JOIN (Category LEFT JOIN Recipe ON Category.Code = "
       "Recipe.Category) ON Language.Code = Category.Language",
       "SELECT \"Category\".\"Name\" FROM \"Category\" LEFT JOIN \"Recipe\" ON \"Category\".\"Code\" = "
       "\"Recipe\".\"Category\" INNER JOIN \"Language\" ON \"Language\".\"Code\" = \"Category\".\"Language\""},
      // natural order of a single table; none for links, aggregates or sorted reads
      {"SELECT DISTINCTROW Code FROM Shopping", "SELECT \"Code\" FROM \"Shopping\" ORDER BY \"Shopping\".rowid"},
      {"SELECT Name FROM N_Item", "SELECT \"Name\" FROM \"N_Item\""},
      {"SELECT Max(Code) AS M FROM Recipe", "SELECT MAX(\"Code\") AS \"M\" FROM \"Recipe\""},
      {"select [Qty]*[Recipe].[PortionValue] as Q from Recipe order by name desc",
       "SELECT \"Qty\" * \"Recipe\".\"PortionValue\" AS \"Q\" FROM \"Recipe\" ORDER BY \"name\" DESC"},
      {"SELECT Code FROM Recipe WHERE Name Like \"c?ke*\" AND not Note like '#*'",
       "SELECT \"Code\" FROM \"Recipe\" WHERE \"Name\" LIKE 'c?ke*' AND NOT \"Note\" LIKE '#*' ORDER BY \"Recipe\".rowid"},
      // signs stay apart from each other ("--" starts a comment)
      {"SELECT - -Code, 1 - -Code, - - -2 FROM N_Item", "SELECT - -\"Code\", 1 - -\"Code\", -2 FROM \"N_Item\""},
      // Jet arithmetic
      {"SELECT a + b, a / b * c, a \\ b / c FROM N_Item",
       "SELECT jet_add(\"a\", \"b\"), CAST(\"a\" AS REAL) / \"b\" * \"c\", jet_idiv(\"a\", CAST(\"b\" AS REAL) / \"c\") "
       "FROM \"N_Item\""},
      // text compares and sorts without regard to case; columns bring their collation
      {"SELECT a FROM N_Item WHERE UCASE(a) = 'X' AND a = 'Y' AND 0 = 2 > 3 ORDER BY a, LCASE(a)",
       "SELECT \"a\" FROM \"N_Item\" WHERE ucase(\"a\") = ('X') COLLATE JET AND \"a\" = 'Y' AND (0 = (2) COLLATE JET) > "
       "(3) COLLATE JET ORDER BY \"a\", lcase(\"a\") COLLATE JET"},
  };
  // The last argument is false here, so no dynaset keys are asked for. The Jet text is printed on
  // a mismatch because the loop gives no other hint of which case failed.
  for (const auto& c : cases) EXPECT_EQ(translate(parseStatement(c.jet), localTables(), false).sql, c.sqlite) << c.jet;
}

// With the last argument true, translate also names the tables whose rows a dynaset can find
// again, in the order they stand in the FROM clause.
TEST(Translator, DynasetKeysAndIndexNames) {
  // N_Item is joined through `1 = 1`, so it takes part in the query without a column link. Being
  // no local table, it is missing from keyTables, yet the result stays writable through the other
  // two.
  auto t = translate(parseStatement("SELECT Recipe.Code, Category.Name, N_Item.Name FROM (Recipe INNER JOIN Category "
                                    "ON Recipe.Category = Category.Code) INNER JOIN N_Item ON 1 = 1"),
                     localTables(), true);
  EXPECT_EQ(t.keyTables, (std::vector<std::string>{"Recipe", "Category"}));
  EXPECT_FALSE(t.readOnly);
  // A row of an aggregate stands for no single table row, so there is no key to keep.
  EXPECT_TRUE(translate(parseStatement("SELECT Count(*) FROM Recipe"), localTables(), true).keyTables.empty());
  // SQLite keeps index names in one namespace per database, so two tables could not both own a
  // "PrimaryKey". Putting the table name in front keeps them apart.
  EXPECT_EQ(mangledIndexName("Unit", "PrimaryKey"), "Unit.PrimaryKey");
  // WITH PRIMARY alone must also set unique and disallowNull; the statement spells out neither.
  Statement s = parseStatement("CREATE INDEX PrimaryKey ON Keyword (Parent,Name) WITH PRIMARY");
  EXPECT_TRUE(s.primary && s.unique && s.disallowNull);
  EXPECT_EQ(s.columns, (std::vector<std::string>{"Parent", "Name"}));
}

TEST(Translator, RefusesWhatTheDialectDoesNotHave) {
  // Every entry must already fail in parseStatement, as translate is not called here. They range
  // from an unclosed string or bracket, through clauses such as TOP, INTO and IN, to a table alias
  // without AS and an INSERT that names two columns but gives one value.
  const char* bad[] = {
      "SELECT Code FROM Recipe WHERE Name = \"open",  "SELECT Code FROM [Recipe WHERE Code = 1",
      "SELECT TOP 5 Code FROM Recipe",                "SELECT Code INTO T2 FROM Recipe",
      "SELECT Nz(Code, 0) FROM Recipe",               "SELECT Code FROM Recipe WHERE Code IN (1, 2)",
      "INSERT INTO T (a) SELECT b FROM U",            "SELECT Code FROM Recipe R",
      "UPDATE Recipe SET Name = \"a\" & \"b\"",       "MERGE INTO x",
      "ALTER TABLE T ALTER COLUMN c LONG",            "CREATE TABLE T (c CURRENCY)",
      "INSERT INTO T (a, b) VALUES (1)",              "SELECT Code FROM Recipe WHERE Code = ?",
  };
  for (const char* sql : bad) {
    try {
      parseStatement(sql);
      // ADD_FAILURE records the failure without leaving the test, so the remaining statements are
      // still tried.
      ADD_FAILURE() << "accepted: " << sql;
    } catch (const jet::Error& e) {
      // Only jet::Error is caught, so an exception of another type would fail the test. The number
      // must be 3000 or above and come with a text.
      EXPECT_GE(e.number(), 3000) << sql;
      EXPECT_FALSE(e.description().empty());
    }
  }
}

// Input that once crashed the parser (stack overflow, std::stol) is refused.
TEST(Translator, BoundsNestingAndReadsNumbersWithoutExceptions) {
  // Returns n copies of the piece joined together; n = 0 gives an empty string.
  auto repeated = [](const char* piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  // Holds the SQL as std::string, not const char*, because the long statements are put together at
  // run time and need an owner.
  struct Case {
    std::string sql;
    long error;  // 0: accepted
  };
  // The 8000-fold cases each grow a different construct: parentheses, NOT, minus signs, an
  // operator chain, a bracketed table and a table list. The case with 60 parentheses must pass, so
  // the bound lies somewhere between 60 and 8000. A number of twenty digits is fine as a selected
  // value but not as a column size, and 1e999 is refused because it is beyond the range of a
  // double.
  const Case cases[] = {
      {"SELECT Code FROM Recipe WHERE " + repeated("(", 8000) + "1" + repeated(")", 8000), jet::err::QueryTooComplex},
      {"SELECT " + repeated("NOT ", 8000) + "1 FROM Recipe", jet::err::QueryTooComplex},
      {"SELECT " + repeated("- ", 8000) + "Code FROM Recipe", jet::err::QueryTooComplex},
      {"SELECT 1" + repeated(" + 1", 8000) + " FROM Recipe", jet::err::QueryTooComplex},
      {"SELECT Code FROM " + repeated("(", 8000) + "Recipe" + repeated(")", 8000), jet::err::QueryTooComplex},
      {"SELECT Code FROM Recipe" + repeated(", Recipe", 8000), jet::err::QueryTooComplex},
      {"SELECT Code FROM Recipe WHERE " + repeated("(", 60) + "1" + repeated(" AND 1", 60) + repeated(")", 60), 0},
      {"CREATE TABLE T (c TEXT(.5))", jet::err::SyntaxInExpression},
      {"CREATE TABLE T (c TEXT(99999999999999999999))", jet::err::SyntaxInExpression},
      {"CREATE TABLE T (c TEXT(1e3))", jet::err::SyntaxInExpression},
      {"CREATE TABLE T (c TEXT(40))", 0},
      {"SELECT 1e999 FROM Recipe", jet::err::SyntaxInExpression},
      {"SELECT 99999999999999999999, 2147483648, 2147483647 FROM Recipe", 0},
  };
  for (const auto& c : cases) {
    // Only the first 60 characters go into failure messages, since a statement such as the one
    // with 8000 NOTs is over 32,000 characters long.
    std::string head = c.sql.substr(0, 60);
    try {
      // Accepted statements must get through the translator too, not only the parser. If nothing
      // is thrown, the next line fails each case that expected an error; if something is, the
      // handler compares the number.
      translate(parseStatement(c.sql), localTables(), false);
      EXPECT_EQ(c.error, 0) << head;
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.number(), c.error) << head << ": " << e.description();
      // The description must stay short even for the huge inputs, so it cannot quote the whole
      // statement.
      EXPECT_LT(e.description().size(), 300u);
    }
  }
}

TEST(TextRules, CompareIgnoresCaseAndOrdersAccentsBesideTheirLetter) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // An accent counts only when the letters are otherwise equal: "café" comes after "cafe" but
  // before "cafes", where the extra letter decides. Case makes no difference, also for accented
  // letters, so "œuf" equals "ŒUF".
  const Case cases[] = {
      {"apple", "Banana", -1}, {"G", "g", 0},          {"café", "CAFÉ", 0},   {"café", "cafe", 1},
      {"café", "cafes", -1},   {"Éclair", "egg", -1},  {"œuf", "ŒUF", 0},     {"straße", "STRASSE", -1},
      {"", "a", -1},           {"Škoda", "skoda", 1},  {"Ÿ", "ÿ", 0},         {"zebra", "Zèbre", -1},
  };
  for (const auto& c : cases) {
    int r = compareText(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so compareText may return any magnitude: 7 becomes 1 - 0 =
    // 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(upperText("crème brûlée"), "CRÈME BRÛLÉE");
}

TEST(TextRules, LikePatterns) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // `*` takes any run, even an empty one, `?` exactly one character and `#` one digit. Brackets
  // hold a set, `[!` its complement, and `[*]` means a literal star. The SQL wildcards `%` and `_`
  // are ordinary characters here. Case is ignored but accents are not: `*e*` does not match "é".
  const Case cases[] = {
      {"*cake*", "Apple CAKE pie", true}, {"cake*", "Apple cake", false}, {"c?ke", "CAKE", true},
      {"c?ke", "cke", false},             {"#*", "3 eggs", true},          {"#*", "eggs", false},
      {"[a-c]*", "Banana", true},         {"[!a-c]*", "banana", false},    {"[!a-c]*", "date", true},
      {"*[*]*", "a*b", true},             {"%", "%", true},                {"%", "x", false},
      {"_a", "ba", false},                {"*é*", "CRÈME BRÛLÉE", true},   {"*e*", "é", false},
      {"", "", true},                     {"*", "", true},                 {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LikePattern(c.pattern).matches(c.text), c.match) << c.pattern << " ~ " << c.text;
  // An unclosed bracket is refused when the pattern is built, before there is a text to match.
  EXPECT_THROW(LikePattern("[abc*"), jet::Error);
}

TEST(SqlText, ValuesPastedIntoStatements) {
  // Inner double quotes are doubled because the literal is delimited by them; the apostrophe needs
  // no change.
  EXPECT_EQ(jet::sqlString("Mom's \"best\""), "\"Mom's \"\"best\"\"\"");
  EXPECT_EQ(jet::sqlNumber(28.35), "28.35");
  // The sum is 0.30000000000000004 as a double. Fifteen significant digits round that away, and
  // they also cut 1/3 after its fifteenth 3.
  EXPECT_EQ(jet::sqlNumber(0.1 + 0.2), "0.3");
  EXPECT_EQ(jet::sqlNumber(-3), "-3");
  EXPECT_EQ(jet::sqlNumber(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(jet::sqlNumber(2.5e-7), "2.5e-07");
}

}  // namespace
