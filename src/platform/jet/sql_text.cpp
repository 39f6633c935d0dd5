/*
 * Formats values for pasting into Jet SQL, independent of the locale and with the characters
 * special to a string or a Like pattern escaped.
 */
#include "platform/jet/sql_text.h"

#include <charconv>
#include <cmath>

#include "platform/jet/detail/translator.h"

namespace jet {

std::string sqlString(std::string_view text) { return detail::quoteWith(text, '"'); }

std::string sqlNumber(double value) {
  // Infinity and NaN have no SQL literal, so they become Null.
  if (!std::isfinite(value)) return "Null";
  // The shortest text that reads back as the value rounded to 15 digits;
  // to_chars and from_chars ignore the locale.
  char full[40];
  auto end = std::to_chars(full, full + sizeof full, value, std::chars_format::general, 15).ptr;
  // The goal is the 15-digit value, not the input: 0.1 + 0.2 is not equal to 0.3, but its 15-digit
  // text is "0.3", which the first pass matches. For 28.35 the passes give 3e+01, 28, 28.4 and
  // then 28.35, which is returned.
  double target = 0;
  std::from_chars(full, end, target);
  for (int precision = 1; precision < 15; ++precision) {
    char shorter[40];
    auto e = std::to_chars(shorter, shorter + sizeof shorter, value, std::chars_format::general, precision).ptr;
    double back = 0;
    std::from_chars(shorter, e, back);
    if (back == target) return std::string(shorter, e);
  }
  return std::string(full, end);
}

// A bracketed character matches itself, so 5#[a becomes 5[#][[]a. The surrounding quotes are left
// to the caller.
std::string likeText(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (char ch : typed) {
    switch (ch) {
      case '"': out += "\"\""; break;
      case '[': out += "[[]"; break;
      case '#': out += "[#]"; break;
      default: out += ch;
    }
  }
  return out;
}

}  // namespace jet
