/*
 * Reads codes and names from the code tables with snapshot queries built from a CodeTable
 * description, so one routine serves several tables. The basic look-ups let errors through;
 * nextCodeOrNone, nameOf and codeOf wrap such queries and turn a failure into -1 or "". The public
 * functions mostly just pair a table with one of these. A new code is only computed, not reserved:
 * two calls with no insert between them give the same number.
 */
#include "data/code_tables.h"

#include <limits>

#include "data/code_table_schema.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

std::optional<long> highestCode(const CodeTable& t) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      std::string("SELECT Max(") + t.table + "." + t.codeField + ") AS MaxSN FROM " + t.table + ";",
      jet::dbOpenSnapshot);
  const vb::Variant max = rs.Fields(0).Value();
  rs.Close();
  // Max over an empty table still yields one row, holding Null, so emptiness shows in the value
  // and not in Eof.
  if (max.isNull()) return std::nullopt;
  return vb::CLng(max);
}

long nextCode(const CodeTable& t) {
  const long max = highestCode(t).value_or(0);
  // A long may be wider than 32 bits, so the limit is tested explicitly: 2147483646 still gives
  // 2147483647, but 2147483647 raises.
  if (max >= std::numeric_limits<int32_t>::max()) vb::raise(vb::err::Overflow);
  return max + 1;
}

long findCodeByName(const CodeTable& t, const std::string& name, long language) {
  std::string sql = std::string("SELECT ") + t.codeField + " FROM " + t.table + " WHERE (" +
                    sqlNameEquals(t.nameField, name);
  // Only tables with a Language field get this term; in the others the query would name a field
  // that doesn't exist.
  if (t.hasLanguage) sql += " AND (Language=" + std::to_string(language) + ")";
  sql += ")";
  jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  const long code = rs.Eof() ? -1 : vb::CLng(rs.Fields(0).Value());
  rs.Close();
  return code;
}

bool anyRow(const std::string& sql) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  const bool found = !rs.Eof();
  rs.Close();
  return found;
}

namespace {

// The allocators that report every failure as -1.
long nextCodeOrNone(const CodeTable& t) {
  // The overflow raised by nextCode is caught here as well, so a used-up range also gives -1.
  try {
    return nextCode(t);
  } catch (const std::exception&) {
    return -1;
  }
}

std::string nameOf(const CodeTable& t, long code) {
  try {
    jet::Recordset rs = gdbRecipes.OpenRecordset(std::string("SELECT ") + t.nameField + " FROM " + t.table +
                                                     " WHERE " + t.codeField + " = " + std::to_string(code),
                                                 jet::dbOpenSnapshot);
    if (rs.Eof()) return "";
    const vb::Variant name = rs.Fields(0).Value();
    // Null is tested first because CStr raises on it.
    return name.isNull() ? "" : vb::CStr(name);
  } catch (const std::exception&) {
    return "";
  }
}

// Stored names never carry surrounding blanks, so neither does the look-up.
long codeOf(const CodeTable& t, const std::string& name, long language) {
  try {
    return findCodeByName(t, vb::Trim(name), language);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

long fctNewRecipeCode() {
  // Recipe codes start above 10.
  const long max = highestCode(RecipeTable).value_or(10);
  // The limit is the one in nextCode, but the start differs: an empty table counts as 10 here, so
  // the first recipe gets 11 instead of 1.
  if (max >= std::numeric_limits<int32_t>::max()) vb::raise(vb::err::Overflow);
  return max + 1;
}

long fctNewCategoryCode() { return nextCode(CategoryTable); }
long fctNewCategoryCodeSql() { return nextCodeOrNone(CategoryTable); }
long fctNewUnitCode() { return nextCodeOrNone(UnitTable); }
long fctNewPortionUnitCode() { return nextCodeOrNone(PortionUnitTable); }
long fctNewSourceNum() { return nextCodeOrNone(SourceTable); }
long fctNewShopCode() { return nextCodeOrNone(ShopTable); }

std::string fctGetCategoryName(long code) { return nameOf(CategoryTable, code); }
std::string fctGetCategoryNameByQuery(long code) { return nameOf(CategoryTable, code); }
std::string fctGetUnitName(long code) { return nameOf(UnitTable, code); }
std::string fctGetPortionUnitName(long code) { return nameOf(PortionUnitTable, code); }
std::string fctGetSourceName(long code) { return nameOf(SourceTable, code); }
std::string fctGetLanguageName(long code) { return nameOf(LanguageTable, code); }

long fctFindPortionUnitCode(const std::string& name, long language) {
  return codeOf(PortionUnitTable, name, language);
}
long fctFindCategoryCode(const std::string& name, long language) { return codeOf(CategoryTable, name, language); }
long fctFindUnitCode(const std::string& name, long language) { return codeOf(UnitTable, name, language); }
// The 0 only fills the language parameter; SourceTable has no language, so it never reaches the
// query.
long fctFindSourceCode(const std::string& name) { return codeOf(SourceTable, name, 0); }

long fctSourceForNewRecipe() {
  // A blank default must not be looked up, since an empty name could match an entry whose name is
  // empty.
  if (!vb::Trim(gstrDefaultChef).empty()) {
    const long chef = fctFindSourceCode(gstrDefaultChef);
    // The test is against -1 because 0 is a valid chef code. A failed look-up also gives -1 and so
    // ends at chef 0.
    if (chef != -1) return chef;
  }
  return fctFindOrAddChefZero();
}
