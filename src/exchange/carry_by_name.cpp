#include "exchange/carry_by_name.h"

#include <string>

#include "data/sql_text.h"
#include "platform/jet/constants.h"
#include "platform/vb/convert.h"

namespace {

struct CarriedTableText {
  const char* table;
  const char* nameField;
  bool selectedAndUsed;  // new rows are marked Selected and Used
  bool hasLanguage;      // the table has a Language field besides its name
};

const CarriedTableText& textOf(CarriedTable table) {
  static const CarriedTableText texts[] = {
      {"Category", "Name", true, true},
      {"PortionUnit", "PortionUnit", false, true},
      {"Language", "Language", true, false},
      {"Unit", "Name", false, true},
  };
  return texts[static_cast<int>(table)];
}

std::string codeText(const vb::Variant& code) { return std::to_string(vb::CLng(code)); }

long newCode(const jet::Database& db, const std::string& table) {
  jet::Recordset rs = db.OpenRecordset("SELECT MAX(Code) AS MaxCode FROM " + table, jet::dbOpenSnapshot);
  vb::Variant max = rs.Fields("MaxCode").Value();
  rs.Close();
  return max.isNull() ? 1 : vb::CLng(max) + 1;
}

// An added row takes the source row's language.
bool keepsLanguage(CarriedTable table, CarryLanguage language) {
  return textOf(table).hasLanguage && language == CarryLanguage::Keep;
}

}  // namespace

CarriedSource fctReadCarriedSource(const jet::Database& from, CarriedTable table, const vb::Variant& code,
                                   CarryLanguage language) {
  const CarriedTableText& t = textOf(table);
  const std::string tableName = t.table;
  jet::Recordset source = from.OpenRecordset(
      "SELECT * FROM " + tableName + " WHERE " + tableName + ".Code = " + codeText(code), jet::dbOpenSnapshot);
  source.MoveFirst();  // a missing source row raises 3021
  CarriedSource row{source.Fields(t.nameField).Value(), vb::Variant::null()};
  if (keepsLanguage(table, language)) row.language = source.Fields("Language").Value();
  source.Close();
  return row;
}

namespace {

// The row a source row is found as: the same name; a nameless one (the empty
// entry) is found as a nameless row of the language it would be added with,
// so each transfer does not add another.
std::string matching(const CarriedSource& source, CarriedTable table, CarryLanguage language) {
  const CarriedTableText& t = textOf(table);
  const std::string field = std::string(t.table) + "." + t.nameField;
  if (!source.name.isNull()) return field + " = " + sqlQuote(vb::CStr(source.name));
  std::string where = field + " IS NULL";
  if (keepsLanguage(table, language))
    where += " AND " + std::string(t.table) + ".Language" +
             (source.language.isNull() ? std::string(" IS NULL") : " = " + codeText(source.language));
  return where;
}

long carryByName(const CarriedSource& source, const jet::Database& to, CarriedTable table, CarryLanguage language) {
  const CarriedTableText& t = textOf(table);
  const std::string tableName = t.table;
  const vb::Variant& name = source.name;
  // The lowest code of the matching rows: the same row each time.
  jet::Recordset found = to.OpenRecordset(
      "SELECT Min(Code) AS FoundCode FROM " + tableName + " WHERE " + matching(source, table, language), jet::dbOpenSnapshot);
  const vb::Variant existing = found.Fields("FoundCode").Value();
  found.Close();
  if (!existing.isNull()) return vb::CLng(existing);

  const long code2 = newCode(to, tableName);
  // Adds the row without reading the table's rows.
  jet::Recordset target = to.OpenRecordset("SELECT * FROM " + tableName + " WHERE False", jet::dbOpenDynaset);
  target.AddNew();
  target.Fields("Code").setValue(code2);
  target.Fields(t.nameField).setValue(name);
  if (keepsLanguage(table, language)) target.Fields("Language").setValue(source.language);
  if (t.selectedAndUsed) {
    target.Fields("Selected").setValue(true);
    target.Fields("Used").setValue(true);
  }
  target.Update();
  target.Close();
  return code2;
}

}  // namespace

long fctCarryByName(const jet::Database& from, const jet::Database& to, CarriedTable table,
                    const vb::Variant& code, CarryLanguage language) {
  return carryByName(fctReadCarriedSource(from, table, code, language), to, table, language);
}

const CarriedSource& NameCarrier::source(CarriedTable table, const vb::Variant& code) {
  const std::pair<int, long> key{static_cast<int>(table), vb::CLng(code)};
  // The source is only read: each of its rows is read once.
  auto found = sources_.find(key);
  if (found == sources_.end()) found = sources_.emplace(key, fctReadCarriedSource(from_, table, code, language_)).first;
  return found->second;
}

long NameCarrier::carry(CarriedTable table, const vb::Variant& code) {
  const std::pair<int, long> key{static_cast<int>(table), vb::CLng(code)};
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  const long carried = carryByName(source(table, code), to_, table, language_);
  known_.emplace(key, carried);
  return carried;
}
