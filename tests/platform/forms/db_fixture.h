/*
 * Gives each test a new database file in a temporary folder of its own, with five Item rows and
 * three Unit rows. SetUp makes the file and the tables before it fills them; a test then points
 * data controls at path, or changes data through db and reads a single value back with text().
 */
#pragma once
// A temporary database for the bound-control tests: Item rows and Unit rows,
// opened like the program's shared gdbRecipes.

#include <QTemporaryDir>

#include "forms_fixture.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"

namespace formstest {

class DbTest : public FormsTest {
 protected:
  void SetUp() override {
    path = dir.filePath("Recipes.cmc").toStdString();
    db = jet::DBEngine::CreateDatabase(path);
    db.Execute("CREATE TABLE Item (Code LONG, Name TEXT(50), Qty DOUBLE, Unit TEXT(20), Selected BIT)");
    db.Execute("CREATE TABLE Unit (Code LONG, Name TEXT(20))");
    const char* items[] = {"(1, 'Flour', 200, 'g', 0)", "(2, 'Milk', 0.5, 'l', -1)", "(3, 'Eggs', 3, '', 0)",
                           "(4, 'Salt', 1, 'pinch', 0)", "(5, 'Sugar', 50, 'g', 0)"};
    for (const char* v : items)
      db.Execute(std::string("INSERT INTO Item (Code, Name, Qty, Unit, Selected) VALUES ") + v);
    db.Execute("INSERT INTO Unit (Code, Name) VALUES (1, 'g')");
    db.Execute("INSERT INTO Unit (Code, Name) VALUES (2, 'cup')");
    db.Execute("INSERT INTO Unit (Code, Name) VALUES (3, 'Pinch')");
  }
  void TearDown() override { vb::releaseAll(); }

  std::string text(const std::string& sql) const {
    jet::Recordset rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    if (rs.RecordCount() == 0) return "<none>";
    rs.MoveFirst();
    const vb::Variant v = rs.Fields(0).Value();
    return v.isNull() ? "<null>" : vb::CStr(v);
  }

  // Members are destroyed in reverse order, so db goes before the folder that holds its file.
  QTemporaryDir dir;
  std::string path;
  jet::Database db;
};

}  // namespace formstest
