// Jet's rules for statements that the translator once got wrong, run on the
// small recipe database: one table of statements with their rows or error,
// and a refused statement changes nothing.

#include <gtest/gtest.h>

#include <cctype>

#include "jet_fixture.h"

using namespace jet_test;

namespace {

struct Case {
  const char* sql;
  const char* expected;         // rows, or "error NNNN"
  const char* check = nullptr;  // rows read after an action
};

const Case kCases[] = {
    // A misspelt name is an error, never the text "Nmae".
    {"DELETE FROM Recipe WHERE Nmae <> \"zzz\"", "error 3061"},
    {"UPDATE Recipe SET Note = \"x\" WHERE Nmae = \"Tomato soup\"", "error 3061"},
    {"UPDATE Recipe SET Note = Nmae WHERE Code = 11", "error 3061"},
    {"SELECT Code FROM Recipe WHERE Nmae = \"Nmae\"", "error 3061"},
    {"SELECT Code, \"Nmae\" FROM Recipe WHERE Name = \"Apple cake\"", "13\tNmae\n"},
    {"SELECT jet3022 FROM Recipe", "error 3061"},
    // + joins texts, Null when either is Null; numbers still add.
    {"SELECT \"ab\" + \"cd\", 1 + 2, \"4\" + 1 FROM Version", "abcd\t3\t5\n"},
    {"SELECT Name + \"!\", Note + \"!\" FROM Recipe WHERE Code = 12", "pasta al pesto!\tNULL\n"},
    {"UPDATE Recipe SET Note = Name + \" (new)\" WHERE Code = 11", "Tomato soup (new)\n",
     "SELECT Note FROM Recipe WHERE Code = 11"},
    {"SELECT \"abc\" + 1 FROM Version", "error 3464"},
    // / divides as floating point, \ divides whole numbers (rounded half to even).
    {"SELECT 7/2, 7\\2, 8.5\\2, -7\\2, 6/4*2, 1\\0 FROM Version", "3.5\t3\t4\t-3\t3\tNULL\n"},
    {"SELECT Code FROM Recipe WHERE PortionValue/3 > 1.3", "11\n13\n"},
    // Text compares without regard to case, columns or not.
    {"SELECT Count(*) FROM Version WHERE \"abc\" = \"ABC\" AND \"abc\" < \"ABD\"", "1\n"},
    {"SELECT Code FROM Recipe WHERE UCASE(Name) = \"tomato soup\"", "11\n"},
    {"SELECT Name FROM Recipe ORDER BY Name + \"\"", "Apple cake\npasta al pesto\nTomato soup\n"},
    // Operators stay apart; comparisons share one precedence.
    {"SELECT - -Code, 5 - -Code, -(-Code) FROM Recipe WHERE Code = 11", "11\t16\t11\n"},
    {"SELECT Count(*) FROM Version WHERE 0 = 2 > 3", "0\n"},
    // Neither rowid nor the layer's catalogue is written through statements.
    {"UPDATE Recipe SET rowid = 99 WHERE Code = 11", "error 3061"},
    {"INSERT INTO Recipe (ROWID, Code) VALUES (1, 99)", "error 3061"},
    {"INSERT INTO jet_links (name, connect, source) VALUES (\"x\", \"y\", \"z\")", "error 3027"},
    {"DELETE FROM jet_indexes", "error 3027"},
    {"UPDATE jet_fields SET allow_zero_length = 0", "error 3027"},
    // A Date column takes dates only.
    {"UPDATE Shop SET [Date] = \"not a date\" WHERE Code = 11", "error 3464"},
    {"INSERT INTO Shop (Code, Name, [Date]) VALUES (20, \"x\", \"32/13/2024\")", "error 3464"},
    {"INSERT INTO Shop VALUES (21, \"y\", \"soon\")", "error 3464"},
    {"UPDATE Shop SET [Date] = \"2024-03-09\" WHERE Code = 11", "2024-03-09 00:00:00\n",
     "SELECT [Date] FROM Shop WHERE Code = 11"},
    {"INSERT INTO Shop VALUES (22, \"z\", Null)", "11\t2024-03-02 10:30:00\n22\tNULL\n", "SELECT Code, [Date] FROM Shop"},
    // Sizes are read without exceptions.
    {"ALTER TABLE Recipe ADD COLUMN X TEXT(.5)", "error 3075"},
    {"ALTER TABLE Recipe ADD COLUMN X TEXT(99999999999999999999)", "error 3075"},
};

// Every row a statement could have touched, the catalogue included.
std::string everything(const jet::Database& db) {
  std::string out;
  for (const char* table : {"Recipe", "Details", "Shop", "jet_links", "jet_indexes", "jet_fields"})
    out += rowsOf(db, std::string("SELECT * FROM ") + table + " WHERE 1 = 1");
  return out;
}

class Dialect : public RecipeDb, public ::testing::WithParamInterface<Case> {};

TEST_P(Dialect, StatementGivesJetsResult) {
  const Case& c = GetParam();
  std::string before = everything(db);
  std::string actual;
  bool select = std::string_view(c.sql).substr(0, 6) == "SELECT";
  try {
    if (select) {
      actual = rowsOf(db, c.sql);
    } else {
      db.Execute(c.sql, jet::dbFailOnError);
      if (c.check) actual = rowsOf(db, c.check);
    }
  } catch (const jet::Error& e) {
    actual = "error " + std::to_string(e.number());
    EXPECT_EQ(everything(db), before) << "changed by the refused " << c.sql;
  }
  EXPECT_EQ(actual, c.expected) << c.sql;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char* p = info.param.sql; *p && name.size() < 40; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Statements, Dialect, ::testing::ValuesIn(kCases), caseName);

}  // namespace
