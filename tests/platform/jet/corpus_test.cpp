// The statements the program writes, each run on the small recipe database
// with its effect checked: one table of cases (corpus_statements.cpp).

#include <gtest/gtest.h>

#include "corpus_statements.h"
#include "jet_fixture.h"

using namespace jet_test;

namespace {

// Gives one line of name, type and size, so a text column Note of size 50 reads
// "Note\tText\t50\n". The table must have at least one field, as the index is the count less one.
std::string fieldsOf(const jet::Database& db, const std::string& table) {
  // The last field of the table: where added and re-typed columns land.
  jet::TableDef td = db.TableDefs()[table];
  jet::Field f = td.Fields()[td.Fields().Count() - 1];
  return f.Name() + "\t" + (f.Type() == jet::dbLong      ? "Long"
                            : f.Type() == jet::dbByte    ? "Byte"
                            : f.Type() == jet::dbDouble  ? "Double"
                            : f.Type() == jet::dbText    ? "Text"
                            : f.Type() == jet::dbBoolean ? "Boolean"
                                                         : "Other") +
         "\t" + std::to_string(f.Size()) + "\n";
}

// Lines are sorted so the order in which the database lists its indexes doesn't matter; the fields
// within an index keep theirs, since that order is part of the index.
std::string indexesOf(const jet::Database& db, const std::string& table) {
  std::vector<std::string> lines;
  for (const auto& i : db.TableDefs()[table].Indexes()) {
    std::string fields;
    for (const auto& f : i.FieldNames()) fields += (fields.empty() ? "" : ",") + f;
    lines.push_back(i.Name() + "\t" + (i.Primary() ? "yes" : "no") + "\t" + (i.Unique() ? "yes" : "no") + "\t" + fields + "\n");
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& l : lines) out += l;
  return out;
}

// Turns "11\tsoup\n12\tcake\n" into "11\n12\n". Each row must end in a newline, as the step to the
// next row counts on it.
std::string firstColumn(const std::string& rows) {
  std::string out;
  size_t start = 0;
  while (start < rows.size()) {
    size_t end = rows.find('\n', start);
    // A tab found past `end` belongs to a later row, so a row of one column is taken whole.
    out += rows.substr(start, rows.find('\t', start) < end ? rows.find('\t', start) - start : end - start) + "\n";
    start = end + 1;
  }
  return out;
}

class Corpus : public RecipeDb, public ::testing::WithParamInterface<Case> {};

TEST_P(Corpus, RunsWithItsEffect) {
  const Case& c = GetParam();
  // Setup runs outside the try, so an error in it fails the test and can't pass for the "error
  // NNNN" a case expects.
  if (c.setup) {
    std::string all = c.setup;
    size_t start = 0;
    // "a;;b" runs a, moves start to 3, then runs b and stops; a trailing ";;" would send an empty
    // statement.
    while (start <= all.size()) {
      size_t end = all.find(";;", start);
      db.Execute(all.substr(start, end == std::string::npos ? std::string::npos : end - start), jet::dbFailOnError);
      if (end == std::string::npos) break;
      start = end + 2;
    }
  }
  std::string expected = c.expected;
  std::string actual;
  try {
    switch (c.mode) {
      case X: db.Execute(c.sql); break;
      case XF: db.Execute(c.sql, jet::dbFailOnError); break;
      case RS: actual = rowsOf(db, c.sql); break;
      case SN: actual = rowsOf(db, c.sql); break;
      case DY: {
        // Read through a dynaset, as the data controls do.
        jet::Recordset rs = db.OpenRecordset(c.sql, jet::dbOpenDynaset);
        while (!rs.Eof()) {
          for (int i = 0; i < rs.Fields().Count(); ++i) actual += (i ? "\t" : "") + textOf(rs.Fields(i).Value());
          actual += "\n";
          rs.MoveNext();
        }
        break;
      }
    }
    // Only the action modes read `check`. Without it `actual` stays empty, so such a case expects
    // "" on success.
    if (c.mode == X || c.mode == XF) {
      // With either prefix `check` holds a table name, not a query, and must not be null.
      if (expected.rfind("fields:", 0) == 0) {
        actual = "fields:" + fieldsOf(db, c.check);
      } else if (expected.rfind("indexes:", 0) == 0) {
        actual = "indexes:" + indexesOf(db, c.check);
      } else if (c.check) {
        actual = rowsOf(db, c.check);
      }
    }
  } catch (const jet::Error& e) {
    // Errors from the check query land here too.
    actual = "error " + std::to_string(e.number());
    if (expected != actual) ADD_FAILURE() << e.description();
  }
  if (expected.rfind("col0:", 0) == 0) {
    expected = expected.substr(5);
    actual = firstColumn(actual);
  }
  EXPECT_EQ(actual, expected) << c.id << ": " << c.sql;
}

// Test names must be unique and hold only letters, digits and underscores: the index keeps equal
// ids apart, and id "a-b" at 3 becomes "3_a_b".
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.index) + "_";
  for (const char* p = info.param.id; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// begin and end come from separate calls, so corpusCases must return the same storage each time.
INSTANTIATE_TEST_SUITE_P(Statements, Corpus, ::testing::ValuesIn(corpusCases().begin(), corpusCases().end()), caseName);

}  // namespace
