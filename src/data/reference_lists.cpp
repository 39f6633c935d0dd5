#include "data/reference_lists.h"

#include "data/app_title.h"
#include "data/code_table_schema.h"
#include "data/code_tables.h"
#include "data/globals.h"
#include "data/texts.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

constexpr long CategoryNameSize = 100;
constexpr long UnitNameSize = 6;

struct NewRow {
  const CodeTable& table;
  long code;
  std::string name;
  bool emptyNameIsNull;
  long language;
  // Flags of a new row; fields the table lacks stay unset.
  bool setSelected;
  bool selected;
  bool setUsed;
};

void addRow(const NewRow& row) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(row.table.table, jet::dbOpenTable);
  rs.AddNew();
  rs.Fields(row.table.codeField).setValue(vb::Variant(row.code));
  if (row.name.empty() && row.emptyNameIsNull) {
    rs.Fields(row.table.nameField).setValue(vb::Variant::null());
  } else {
    rs.Fields(row.table.nameField).setValue(vb::Variant(row.name));
  }
  if (row.table.hasLanguage) rs.Fields("Language").setValue(vb::Variant(row.language));
  if (row.setSelected) rs.Fields("Selected").setValue(vb::Variant(row.selected));
  if (row.setUsed) rs.Fields("Used").setValue(vb::Variant(true));
  rs.Update();
  rs.Close();
}

using Allocator = long (*)();

// Find the trimmed name, else add it with the allocator's code; -1 when
// anything fails, including an allocator that gives no code.
long findOrAdd(const CodeTable& t, std::string& name, long language, Allocator allocate, NewRow flags) {
  name = vb::Trim(name);
  try {
    const long found = findCodeByName(t, name, language);
    if (found != -1) return found;
    const long code = allocate();
    if (code < 0) return -1;
    flags.code = code;
    flags.name = name;
    flags.language = language;
    addRow(flags);
    return code;
  } catch (const std::exception&) {
    return -1;
  }
}

NewRow rowOf(const CodeTable& t, bool emptyNameIsNull, bool setSelected, bool setUsed = false) {
  return NewRow{t, 0, "", emptyNameIsNull, 0, setSelected, true, setUsed};
}

std::string cutCategoryName(std::string& name) {
  name = vb::Left(vb::Trim(name), CategoryNameSize);
  return name;
}

bool anyRow(const std::string& sql) {
  try {
    jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    return !rs.Eof();
  } catch (const std::exception&) {
    return true;
  }
}

bool isUsed(const char* table, const char* field, long code) {
  return anyRow(std::string("SELECT ") + field + " FROM " + table + " WHERE " + field + " = " +
                std::to_string(code));
}

bool deleteRow(const std::string& sql) {
  gdbRecipes.Execute(sql, jet::dbFailOnError);
  return true;
}

}  // namespace

long fctFindOrAddPortionUnit(std::string& name, long language) {
  return findOrAdd(PortionUnitTable, name, language, fctNewPortionUnitCode, rowOf(PortionUnitTable, true, false));
}

long fctFindOrAddCategoryByQuery(std::string& name, long language) {
  return findOrAdd(CategoryTable, name, language, fctNewCategoryCodeSql, rowOf(CategoryTable, true, true, true));
}

long fctFindOrAddUnit(std::string& name, long language) {
  return findOrAdd(UnitTable, name, language, fctNewUnitCode, rowOf(UnitTable, false, true));
}

long fctFindOrAddSource(std::string& name) {
  return findOrAdd(SourceTable, name, 0, fctNewSourceNum, rowOf(SourceTable, true, true));
}

long fctFindOrAddCategory(std::string& name, long language) {
  const long found = findCodeByName(CategoryTable, cutCategoryName(name), language);
  if (found != -1) return found;
  return fctAddCategory(name, language);
}

long fctAddCategory(std::string& name, long language) {
  NewRow row = rowOf(CategoryTable, true, true, true);
  row.code = fctNewCategoryCode();
  row.name = cutCategoryName(name);
  row.language = language;
  addRow(row);
  return row.code;
}

long fctFindOrAddUnitChecked(std::string& name, long language) {
  name = vb::Trim(name);
  if (vb::Len(name) > UnitNameSize) {
    name = vb::Left(name, UnitNameSize);
    vb::MsgBox(fctGetText(1310), vb::vbOKOnly, AppTitle);
  }
  const long found = findCodeByName(UnitTable, name, language);
  if (found != -1) return found;
  NewRow row = rowOf(UnitTable, false, true);
  row.code = nextCode(UnitTable);
  row.name = name;
  row.language = language;
  row.selected = false;
  addRow(row);
  return row.code;
}

long fctFindOrAddEmptyUnit(long language) {
  try {
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Code From Unit WHERE (((Name Is Null) OR Name=\"\") AND (Language=" + std::to_string(language) +
            "));",
        jet::dbOpenSnapshot);
    if (!rs.Eof()) return vb::CLng(rs.Fields(0).Value());
  } catch (const std::exception&) {
    return -1;
  }
  std::string empty;
  return fctFindOrAddUnit(empty, language);
}

bool fctIsSourceUsed(long code) { return isUsed("Recipe", "SourceNum", code); }
bool fctIsPortionUnitUsed(long code) { return isUsed("Recipe", "PortionUnit", code); }
bool fctIsCategoryUsed(long code) { return isUsed("Recipe", "Category", code); }
bool fctIsUnitUsed(long code) { return isUsed("Details", "Unit", code); }

bool fctDeleteSource(long code) {
  return deleteRow("DELETE Source.*, Source.SourceNum From Source WHERE (((Source.SourceNum)=" +
                   std::to_string(code) + "));");
}

bool fctDeletePortionUnit(long code) {
  return deleteRow("DELETE PortionUnit.*, PortionUnit.Code From PortionUnit WHERE (((PortionUnit.Code)=" +
                   std::to_string(code) + "));");
}

bool fctDeleteCategory(long code) {
  return deleteRow("DELETE FROM Category WHERE Category.Code=" + std::to_string(code) + ";");
}

bool fctDeleteUnit(long code) {
  return deleteRow("DELETE Unit.*, Unit.Code From Unit WHERE (((Unit.Code)=" + std::to_string(code) + "));");
}
