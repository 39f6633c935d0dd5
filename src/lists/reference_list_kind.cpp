/*
 * Describes the unit, portion-unit and chef lists as three constant records and builds SQL from
 * whichever record it is given. The statements take table and column names from the record, so one
 * set of builders serves all three kinds. Names typed by the user pass through sqlQuote, while
 * codes and languages go in as numbers.
 */
#include "lists/reference_list_kind.h"

#include "data/code_tables.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"

namespace {

// These wrappers accept a language and ignore it, which gives the chef routines the signature the
// record's function pointers need.
long chefFindOrAdd(std::string& name, long) { return fctFindOrAddSource(name); }
long chefFindCode(const std::string& name, long) { return fctFindSourceCode(name); }
// The record stores these functions and not their values, because it is built once while the
// globals can change later.
long defaultLanguage() { return glngDefaultLanguage; }
long recipeLanguage() { return glngRecipeLanguage; }
long noLanguage() { return 0; }

// Joins table and column, as in "Unit.Code", so that a column name found in both joined tables
// stays unambiguous.
std::string field(const ReferenceListKind& k, const char* name) { return std::string(k.table) + "." + name; }

}  // namespace

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference.
const ReferenceListKind& unitListKind() {
  static const ReferenceListKind kind{
      "ssUnit", "dataUnit", "Unit", "Code", "Name", "Details", "Unit", true, defaultLanguage,
      1365, 31, 32, 33,
      fctFindOrAddUnit, fctFindUnitCode, fctGetUnitName, fctIsUnitUsed, fctDeleteUnit,
      1600, 1601, 1630, 1606, 1604, 1605, 1620, 72, {117, 118, 123, 102, 103}, 0.98};
  return kind;
}

const ReferenceListKind& portionUnitListKind() {
  static const ReferenceListKind kind{
      "ssPort", "dataPort", "PortionUnit", "Code", "PortionUnit", "Recipe", "PortionUnit", true, recipeLanguage,
      1392, 21, 22, 23,
      fctFindOrAddPortionUnit, fctFindPortionUnitCode, fctGetPortionUnitName, fctIsPortionUnitUsed,
      fctDeletePortionUnit,
      1700, 1701, 1730, 1706, 1704, 1705, 1720, 119, {107, 121, 120, 105, 106}, 0.98};
  return kind;
}

// Table and name column are both called Source, so the name reads "Source.Source" in SQL. With
// perLanguage false, the list query has no language condition.
const ReferenceListKind& chefListKind() {
  static const ReferenceListKind kind{
      "ssChef", "dataChef", "Source", "SourceNum", "Source", "Recipe", "SourceNum", false, noLanguage,
      1410, 11, 12, 13,
      chefFindOrAdd, chefFindCode, fctGetSourceName, fctIsSourceUsed, fctDeleteSource,
      1400, 1401, 1430, 1406, 1404, 1405, 1420, 116, {112, 110, 108, 109, 111}, 0.96};
  return kind;
}

// For unused units in language 1 the condition is "WHERE (((Details.Unit) Is Null) AND
// ((Unit.Language)=1))".
std::string fctReferenceListSql(const ReferenceListKind& k, bool blnShowAll, long language) {
  const std::string code = field(k, k.codeField), name = field(k, k.nameField);
  const std::string languageTerm = "((" + field(k, "Language") + ")=" + std::to_string(language) + ")";
  std::string sql = "SELECT DISTINCTROW " + code + ", " + name + " ";
  if (blnShowAll) {
    sql += "FROM " + std::string(k.table) + " ";
    if (k.perLanguage) sql += "WHERE (" + languageTerm + ") ";
  } else {
    const std::string ref = std::string(k.referringTable) + "." + k.referringField;
    // The LEFT JOIN keeps entries that have no referring row and gives them a Null in the
    // referring column, which is what the condition looks for.
    sql += "FROM " + std::string(k.table) + " LEFT JOIN " + k.referringTable + " ON " + code + " = " + ref + " ";
    sql += "WHERE (((" + ref + ") Is Null)" + (k.perLanguage ? " AND " + languageTerm : std::string()) + ") ";
  }
  return sql + "ORDER BY " + name + ";";
}

// The Is Null test alone limits the deletion. Without it, entries still in use would be deleted
// too.
std::string fctReferencePurgeSql(const ReferenceListKind& k) {
  const std::string code = field(k, k.codeField);
  const std::string ref = std::string(k.referringTable) + "." + k.referringField;
  return "DELETE DISTINCTROW " + std::string(k.table) + ".*, " + ref + " FROM " + k.table + " LEFT JOIN " +
         k.referringTable + " ON " + code + " = " + ref + " WHERE (((" + ref + ") Is Null));";
}

// Moving unit 7 onto unit 3 gives "UPDATE Details SET Details.Unit = 3 WHERE Unit=7". The old
// entry itself stays in its table.
std::string fctReferenceReplaceSql(const ReferenceListKind& k, long oldCode, long newCode) {
  return "UPDATE " + std::string(k.referringTable) + " SET " + k.referringTable + "." + k.referringField + " = " +
         std::to_string(newCode) + " WHERE " + k.referringField + "=" + std::to_string(oldCode);
}

std::string fctReferenceRenameSql(const ReferenceListKind& k, const std::string& name, long code, long language) {
  std::string sql = "UPDATE " + std::string(k.table) + " SET " + field(k, k.nameField) + " = " + sqlQuote(name);
  // Only a negative language drops the language condition. 0 counts as a language and is compared
  // like any other.
  if (language < 0) return sql + " WHERE " + k.codeField + "=" + std::to_string(code);
  return sql + " WHERE ((" + k.codeField + "=" + std::to_string(code) + ") AND (" + field(k, "Language") + "=" +
         std::to_string(language) + "))";
}
