#include "data/reference_lists.h"

#include "data/app_title.h"
#include "data/code_table_schema.h"
#include "data/code_tables.h"
#include "data/database_faults.h"
#include "data/globals.h"
#include "data/texts.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

constexpr long CategoryNameSize = CategoryTable.nameSize;
constexpr long UnitNameSize = UnitTable.nameSize;

// How a list stores a new row: an empty name as Null or "", and which of
// the flags Selected and Used it has (both set True).
struct RowRules {
  bool emptyNameIsNull;
  bool hasSelected;
  bool hasUsed;
};
constexpr RowRules PortionUnitRows{true, false, false};
constexpr RowRules CategoryRows{true, true, true};
constexpr RowRules UnitRows{false, true, false};
constexpr RowRules SourceRows{true, true, false};

void addRow(const CodeTable& t, const RowRules& rules, long code, const std::string& name, long language,
            bool selected = true) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(t.table, jet::dbOpenTable);
  rs.AddNew();
  rs.Fields(t.codeField).setValue(vb::Variant(code));
  rs.Fields(t.nameField).setValue(name.empty() && rules.emptyNameIsNull ? vb::Variant::null() : vb::Variant(name));
  if (t.hasLanguage) rs.Fields("Language").setValue(vb::Variant(language));
  if (rules.hasSelected) rs.Fields("Selected").setValue(vb::Variant(selected));
  if (rules.hasUsed) rs.Fields("Used").setValue(vb::Variant(true));
  rs.Update();
  rs.Close();
}

// Find the trimmed name, else add it under the table's next code; -1 when
// the name or its row fails (no code left, a name its field cannot hold).
// A fault of the database itself is raised: the caller's work is not to
// blame and can be done again later.
long findOrAdd(const CodeTable& t, const RowRules& rules, std::string& name, long language) {
  name = vb::Trim(name);
  try {
    const long found = findCodeByName(t, name, language);
    if (found != -1) return found;
    const long code = nextCode(t);
    addRow(t, rules, code, name, language);
    return code;
  } catch (const std::exception& e) {
    if (fctIsDatabaseFault(e)) throw;
    return -1;
  }
}

long raiseWhenNone(long code) {
  if (code == -1) throw vb::Error(vb::err::InvalidProcedureCall, "No empty entry could be added.");
  return code;
}

// Trimmed, cut to the field, and trimmed again so that no cut leaves a
// trailing blank.
std::string& cutName(std::string& name, long size) {
  name = vb::RTrim(vb::Left(vb::Trim(name), size));
  return name;
}

// A failed check counts as in use, so that it never lets a delete through.
bool isUsed(const char* table, const char* field, long code) {
  try {
    return anyRow(std::string("SELECT ") + field + " FROM " + table + " WHERE " + field + " = " +
                  std::to_string(code));
  } catch (const std::exception&) {
    return true;
  }
}

bool deleteRow(const std::string& sql) {
  gdbRecipes.Execute(sql, jet::dbFailOnError);
  return true;
}

}  // namespace

long fctFindOrAddPortionUnit(std::string& name, long language) {
  return findOrAdd(PortionUnitTable, PortionUnitRows, name, language);
}

long fctFindOrAddCategoryByQuery(std::string& name, long language) {
  return findOrAdd(CategoryTable, CategoryRows, name, language);
}

long fctFindOrAddUnit(std::string& name, long language) {
  return findOrAdd(UnitTable, UnitRows, name, language);
}

long fctFindOrAddSource(std::string& name) {
  return findOrAdd(SourceTable, SourceRows, name, 0);
}

long fctFindOrAddChefZero() {
  if (!anyRow("SELECT SourceNum FROM Source WHERE SourceNum = 0")) addRow(SourceTable, SourceRows, 0, ChefZeroName, 0);
  return 0;
}

long fctFindOrAddCategory(std::string& name, long language) {
  const long found = findCodeByName(CategoryTable, cutName(name, CategoryNameSize), language);
  if (found != -1) return found;
  return fctAddCategory(name, language);
}

long fctAddCategory(std::string& name, long language) {
  const long code = fctNewCategoryCode();
  addRow(CategoryTable, CategoryRows, code, cutName(name, CategoryNameSize), language);
  return code;
}

long fctFindOrAddUnitChecked(std::string& name, long language) {
  name = vb::Trim(name);
  if (vb::Len(name) > UnitNameSize) {
    cutName(name, UnitNameSize);
    vb::MsgBox(fctGetText(1310), vb::vbOKOnly, AppTitle);
  }
  const long found = findCodeByName(UnitTable, name, language);
  if (found != -1) return found;
  // A unit typed into an ingredient line is added unselected.
  const long code = nextCode(UnitTable);
  addRow(UnitTable, UnitRows, code, name, language, false);
  return code;
}

long fctFindOrAddEmptyUnit(long language) {
  std::string empty;
  return findOrAdd(UnitTable, UnitRows, empty, language);
}

long fctEmptyCategory(long language) {
  std::string empty;
  return raiseWhenNone(findOrAdd(CategoryTable, CategoryRows, empty, language));
}

long fctEmptyPortionUnit(long language) {
  std::string empty;
  return raiseWhenNone(findOrAdd(PortionUnitTable, PortionUnitRows, empty, language));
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
