/*
 * Builds Jet SQL literals and equality tests; 5" pan becomes "5"" pan". Field names are inserted
 * as given, so callers supply any brackets.
 */
#include "data/sql_text.h"

std::string sqlQuote(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  out += '"';
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string sqlNameEquals(std::string_view field, std::string_view name) {
  std::string f(field);
  if (name.empty()) return "(" + f + " Is Null Or " + f + " = \"\")";
  return "(" + f + " = " + sqlQuote(name) + ")";
}
