#pragma once
// Values between vb::Variant and SQLite: column types, reading, binding,
// and the checks of a field assignment.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/vb/variant.h"

namespace jet::detail {

// Jet type and size of a declared SQLite column type (LONGINT, VARCHAR(50)...);
// 0 when the declaration is not one of ours.
struct ColumnType {
  int type = 0;
  long size = 0;
};
ColumnType columnTypeOf(const char* declared);
// The declared type, with its checks, for a new column of a Jet type.
std::string declarationOf(std::string_view column, int type, long size);
// The check of a Double field (quoted: its name as written in SQL): a number or Null.
std::string numberCheck(std::string_view quoted);
// Jet type word (Long, Text...) and byte size of a type, for listings.
const char* typeWord(int type);
long typeSize(int type, long textSize);

// Reads column i of the current row; `type` from columnTypeOf (0: by storage).
vb::Variant readColumn(sqlite3_stmt* stmt, int i, int type);
void bindValue(sqlite3_stmt* stmt, int i, const vb::Variant& v);

// Converts a value for storage in a field of this type: 3163 too long,
// 3349 out of range, 3421 not convertible. "" in a number field is Null;
// Booleans become -1/0 (Null gives 0).
vb::Variant coerceForField(const vb::Variant& v, int type, long size);

// Dates as stored: "yyyy-mm-dd hh:nn:ss".
std::string isoFromSerial(double serial);
bool serialFromIso(std::string_view text, double& serial);
// Shortest text that reads back as the same Double, "." as decimal point.
std::string doubleText(double d);
// Reads a number written with "." (blanks around it allowed), whatever the locale.
bool parseNumber(std::string_view text, double& out);

}  // namespace jet::detail
