/*
 * Carries values between vb::Variant and SQLite columns and holds both sides to the same type
 * rules. A column's declared type is what they share: declarationOf writes it, with its
 * constraints, for a new column, and columnTypeOf turns it back into the type code that readColumn
 * and coerceForField switch on. coerceForField brings a value into a form those constraints accept
 * or raises, bindValue hands a Variant to a statement, and readColumn rebuilds one from a row.
 * Nothing is remembered between calls, so a changed limit or format has to be changed in each
 * function that relies on it.
 */
#include "platform/jet/detail/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/jet/constants.h"
#include "platform/jet/detail/sql_ast.h"
#include "platform/jet/detail/text_rules.h"
#include "platform/jet/detail/translator.h"
#include "platform/jet/error.h"
#include "platform/vb/datetime.h"

namespace jet::detail {

namespace {

bool parseNumberText(std::string_view text, double& out) { return parseNumber(text, out); }

[[noreturn]] void conversionError() { raise(err::TypeConversion); }

// Checks of a whole-number column: a number (3421) within range (3349).
std::string wholeNumber(const std::string& c, const char* lo, const char* hi) {
  // The type words used with these checks contain INT, so SQLite first turns text such as '5' into
  // an integer, while 2.5 or 'abc' keeps its own type and fails the typeof test. Null passes both
  // checks: a CHECK fails only on a false result, and Null BETWEEN gives Null.
  return " CONSTRAINT jet3421 CHECK (typeof(" + c + ") IN ('integer', 'null')) CONSTRAINT jet3349 CHECK (" + c +
         " BETWEEN " + lo + " AND " + hi + ")";
}

}  // namespace

// Compared one by one: SQLite checks a list of more than two constants
// through a temporary index built for every row written.
std::string numberCheck(std::string_view quoted) {
  const std::string c(quoted);
  return "CHECK (typeof(" + c + ") = 'real' OR typeof(" + c + ") = 'integer' OR " + c + " IS NULL)";
}

std::string isoFromSerial(double serial) { return vb::toIsoText(serial); }

bool serialFromIso(std::string_view text, double& serial) {
  auto parsed = vb::serialFromIsoText(text);
  // On failure serial keeps whatever it held, so the result must be tested before serial is used.
  if (parsed) serial = *parsed;
  return parsed.has_value();
}

std::string doubleText(double d) {
  char buf[40];
  // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308, so
  // the buffer cannot run out and the error code is not looked at.
  auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
  return std::string(buf, end);
}

bool parseNumber(std::string_view text, double& out) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string_view::npos) return false;
  text = text.substr(a, b - a + 1);
  // from_chars takes a minus sign but no plus, so " +2.5 " is cut to "+2.5" and then to "2.5".
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, which refuses "12abc". The isfinite test is needed because
  // from_chars also reads "inf" and "nan".
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

ColumnType columnTypeOf(const char* declared) {
  if (!declared) return {};
  // Only the start of the declaration is compared, in capitals, so a size or further words after
  // the type (MEMO TEXT) do not matter.
  std::string d = upperAscii(declared);
  if (d.rfind("LONGINT", 0) == 0) return {dbLong, 4};
  if (d.rfind("SMALLINT", 0) == 0) return {dbInteger, 2};
  if (d.rfind("TINYINT", 0) == 0) return {dbByte, 1};
  if (d.rfind("BIT", 0) == 0) return {dbBoolean, 1};
  if (d.rfind("DOUBLE", 0) == 0) return {dbDouble, 8};
  if (d.rfind("DATETIME", 0) == 0) return {dbDate, 8};
  if (d.rfind("MEMO", 0) == 0) return {dbMemo, 0};
  if (d.rfind("VARCHAR", 0) == 0) {
    long size = 255;
    auto open = d.find('(');
    // atol stops at the closing parenthesis: VARCHAR(50) gives 50. Without parentheses the size
    // stays 255, the same default declarationOf uses.
    if (open != std::string::npos) size = std::atol(d.c_str() + open + 1);
    return {dbText, size};
  }
  return {};
}

// Each result must begin with a word columnTypeOf knows, or the new column would later be read by
// storage alone.
std::string declarationOf(std::string_view column, int type, long size) {
  std::string c = quoteName(column);
  switch (type) {
    case dbLong: return "LONGINT" + wholeNumber(c, "-2147483648", "2147483647");
    case dbInteger: return "SMALLINT" + wholeNumber(c, "-32768", "32767");
    case dbByte: return "TINYINT" + wholeNumber(c, "0", "255");
    // The default makes a row that leaves the field out False rather than Null.
    case dbBoolean: return "BIT DEFAULT 0 CONSTRAINT jet3421 CHECK (" + c + " IN (0, -1))";
    case dbDouble: return "DOUBLE CONSTRAINT jet3421 " + numberCheck(c);
    // SQLite gives this word numeric affinity: ISO text stays text, while text that looks like a
    // number becomes one. readColumn handles both forms.
    case dbDate: return "DATETIME";
    // The extra word TEXT gives the column text affinity. MEMO alone would get numeric affinity,
    // and "007" would be stored as 7.
    case dbMemo: return "MEMO TEXT COLLATE JET";
    case dbText: {
      long n = size > 0 ? size : 255;
      return "VARCHAR(" + std::to_string(n) + ") COLLATE JET CONSTRAINT jet3163 CHECK (length(" + c +
             ") <= " + std::to_string(n) + ")";
    }
    default: raise(err::SyntaxInStatement, "Invalid field data type");
  }
}

const char* typeWord(int type) {
  switch (type) {
    case dbLong: return "Long";
    case dbInteger: return "Integer";
    case dbByte: return "Byte";
    case dbBoolean: return "Boolean";
    case dbDouble: return "Double";
    case dbDate: return "Date";
    case dbText: return "Text";
    case dbMemo: return "Memo";
    default: return "Unknown";
  }
}

long typeSize(int type, long textSize) {
  switch (type) {
    case dbLong: return 4;
    case dbInteger: return 2;
    case dbByte: return 1;
    case dbBoolean: return 1;
    case dbDouble: return 8;
    case dbDate: return 8;
    case dbText: return textSize;
    default: return 0;
  }
}

vb::Variant readColumn(sqlite3_stmt* stmt, int i, int type) {
  // The storage class is asked for before the value is read, since reading a column as another
  // type may convert it and leave its type undefined.
  int storage = sqlite3_column_type(stmt, i);
  if (storage == SQLITE_NULL) return vb::Variant::null();
  switch (type) {
    case dbBoolean: return vb::Variant(sqlite3_column_int64(stmt, i) != 0);
    case dbByte: return vb::Variant::byte(static_cast<uint8_t>(sqlite3_column_int(stmt, i)));
    case dbInteger: return vb::Variant::integer(static_cast<int16_t>(sqlite3_column_int(stmt, i)));
    case dbLong:
      if (storage == SQLITE_INTEGER) return vb::Variant(sqlite3_column_int(stmt, i));
      break;
    case dbDouble:
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return vb::Variant(sqlite3_column_double(stmt, i));
      break;
    case dbDate:
      if (storage == SQLITE_TEXT) {
        double serial;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        if (serialFromIso(text, serial)) return vb::Variant::date(serial);
      } else {
        return vb::Variant::date(sqlite3_column_double(stmt, i));
      }
      // Text that is no ISO date ends up here and is returned below as a plain string instead of
      // raising.
      break;
    default: break;
  }
  switch (storage) {
    case SQLITE_INTEGER: {
      sqlite3_int64 n = sqlite3_column_int64(stmt, i);
      // A whole number beyond 32 bits becomes a Double: 3000000000 is returned as 3000000000.0.
      if (n >= INT32_MIN && n <= INT32_MAX) return vb::Variant(static_cast<int>(n));
      return vb::Variant(static_cast<double>(n));
    }
    case SQLITE_FLOAT: return vb::Variant(sqlite3_column_double(stmt, i));
    default: {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      // The byte count is taken after the text call, so it measures the UTF-8 text just fetched.
      return vb::Variant(std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
  }
}

void bindValue(sqlite3_stmt* stmt, int i, const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: sqlite3_bind_null(stmt, i); break;
    // True is stored as -1, the only value besides 0 that the check of a BIT column lets through
    // as a Boolean.
    case vb::VarType::Boolean: sqlite3_bind_int(stmt, i, v.rawBool() ? -1 : 0); break;
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Byte: sqlite3_bind_int64(stmt, i, static_cast<sqlite3_int64>(v.numericValue())); break;
    case vb::VarType::Double: sqlite3_bind_double(stmt, i, v.rawDouble()); break;
    case vb::VarType::Date: {
      std::string iso = isoFromSerial(v.rawDate());
      // SQLITE_TRANSIENT makes SQLite copy the text at once; iso is gone before the statement
      // runs.
      sqlite3_bind_text(stmt, i, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
      break;
    }
    case vb::VarType::String:
      sqlite3_bind_text(stmt, i, v.rawString().data(), static_cast<int>(v.rawString().size()), SQLITE_TRANSIENT);
      break;
  }
}

vb::Variant coerceForField(const vb::Variant& v, int type, long size) {
  // Booleans come first because Null and Empty mean False here, while every other type turns them
  // into Null.
  if (type == dbBoolean) {
    if (v.isNull() || v.isEmpty()) return vb::Variant(false);
    if (v.isString()) {
      const std::string& s = v.rawString();
      if (equalText(s, "True") || equalText(s, "Yes") || equalText(s, "On")) return vb::Variant(true);
      if (equalText(s, "False") || equalText(s, "No") || equalText(s, "Off") || s.empty()) return vb::Variant(false);
      double d;
      if (!parseNumberText(s, d)) conversionError();
      // Any number but zero counts as True, so "0.5" gives True and "0" gives False.
      return vb::Variant(d != 0);
    }
    return vb::Variant(v.numericValue() != 0);
  }
  if (v.isNull() || v.isEmpty()) return vb::Variant::null();
  switch (type) {
    case dbText:
    case dbMemo: {
      std::string s;
      if (v.isString()) {
        s = v.rawString();
      } else if (v.isBoolean()) {
        s = v.rawBool() ? "True" : "False";
      } else if (v.isDate()) {
        s = isoFromSerial(v.rawDate());
      } else if (v.type() == vb::VarType::Double) {
        s = doubleText(v.rawDouble());
      } else {
        s = std::to_string(static_cast<long long>(v.numericValue()));
      }
      if (type == dbText) {
        long chars = 0;
        for (size_t i = 0; i < s.size();) {
          // nextChar must move i forward, or the loop would not end. Steps are counted rather than
          // bytes, to go with the length() check of the column.
          nextChar(s, i);
          ++chars;
        }
        // No default applies here as it does in declarationOf: a size of 0 refuses every text that
        // is not empty.
        if (chars > size) raise(err::FieldTooSmall);
      }
      return vb::Variant(s);
    }
    case dbDate: {
      if (v.isDate()) return v;
      if (v.isString()) {
        double serial;
        if (!serialFromIso(v.rawString(), serial)) conversionError();
        return vb::Variant::date(serial);
      }
      return vb::Variant::date(v.numericValue());
    }
    default: break;
  }
  double d;
  if (v.isString()) {
    if (v.rawString().empty()) return vb::Variant::null();
    if (!parseNumberText(v.rawString(), d)) conversionError();
  } else {
    d = v.numericValue();
  }
  switch (type) {
    case dbDouble: return vb::Variant(d);
    case dbLong:
      // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
      // The range is tested after rounding and before the cast, because casting a double that does
      // not fit is undefined.
      d = std::nearbyint(d);
      if (d < -2147483648.0 || d > 2147483647.0) raise(err::NumericOverflow);
      return vb::Variant(static_cast<int>(d));
    case dbInteger:
      d = std::nearbyint(d);
      if (d < -32768 || d > 32767) raise(err::NumericOverflow);
      return vb::Variant::integer(static_cast<int16_t>(d));
    case dbByte:
      d = std::nearbyint(d);
      // With rounding done first, 255.4 is stored as 255, but 255.5 becomes 256 and raises.
      if (d < 0 || d > 255) raise(err::NumericOverflow);
      return vb::Variant::byte(static_cast<uint8_t>(d));
    default: return v;
  }
}

}  // namespace jet::detail
