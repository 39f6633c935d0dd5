#include "data/keyword_tree.h"

#include <string>

#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"

namespace {

void insertKeyword(const jet::Database& db, const KeywordRow& row) {
  // The names are our own constants, none holds a double quote. Without
  // fail-on-error a row that repeats (Parent, Name) is skipped.
  db.Execute("INSERT INTO Keyword (Code,Name,Parent) VALUES (" + std::to_string(row.code) + ",\"" + row.name +
             "\"," + std::to_string(row.parent) + ")");
}

}  // namespace

void createTableKeyword(const jet::Database& db) {
  auto table = db.CreateTableDef("Keyword");
  table.Fields().Append(table.CreateField("Code", jet::dbLong));
  table.Fields().Append(table.CreateField("Name", jet::dbText, 50));
  table.Fields().Append(table.CreateField("Parent", jet::dbLong));
  db.TableDefs().Append(table);
  db.Execute("CREATE INDEX PrimaryKey ON Keyword (Parent,Name) WITH PRIMARY");
  db.Execute("CREATE INDEX Code ON Keyword (Code)");
  for (const auto& row : keywordTreeRoots()) insertKeyword(db, row);
  for (const auto& row : keywordTreeRows()) insertKeyword(db, row);
}

bool fctCreateTableKeyword() {
  // A failure is kept in Err for the upgrade's message.
  return vb::resumeNext([] { createTableKeyword(gdbRecipes); });
}
