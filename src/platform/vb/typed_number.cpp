/*
 * Reads typed text in layers: the outer functions strip blanks and take off a sign or split a
 * fraction, readUnsigned decides what each comma means, and fromDigits builds a plain digit string
 * for std::from_chars. A failure at any layer comes up as nullopt, so no partly read number gets
 * out. The shared decimalMark changes the result for one shape alone, a single comma that could
 * also group thousands.
 */
#include "platform/vb/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace vb {

namespace {

char decimalMark = '.';

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// True for the empty text too, so a caller that needs a digit has to check for that itself.
bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}

// Empty parts are kept, so there is one part more than there are commas: "1,,5" gives "1", "" and
// "5". The parts are views into the caller's text.
std::vector<std::string_view> splitAtCommas(std::string_view s) {
  std::vector<std::string_view> parts;
  for (std::size_t at = s.find(','); at != std::string_view::npos; at = s.find(',')) {
    parts.push_back(s.substr(0, at));
    s.remove_prefix(at + 1);
  }
  parts.push_back(s);
  return parts;
}

// Digits grouped by thousands commas: "1,500", "12,345,678".
bool isThousandsGrouping(const std::vector<std::string_view>& groups) {
  if (groups.size() < 2 || groups[0].empty() || groups[0].size() > 3 || !allDigits(groups[0])) return false;
  // "0,125" is a decimal: no grouped number starts with a zero.
  if (groups[0][0] == '0') return false;
  for (std::size_t i = 1; i < groups.size(); ++i)
    if (groups[i].size() != 3 || !allDigits(groups[i])) return false;
  return true;
}

// An empty whole part becomes "0" and an empty fraction drops the point, so ".5" is 0.5 and "5."
// is 5, while "." alone is no number. Only the fraction is checked here: `whole` must already be
// all digits.
std::optional<double> fromDigits(const std::string& whole, std::string_view fraction) {
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!allDigits(fraction)) return std::nullopt;
  const std::string canon = (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + std::string(fraction));
  double value = 0;
  const auto [end, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), value);
  if (ec != std::errc() || end != canon.data() + canon.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number without sign or blanks.
std::optional<double> readUnsigned(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const std::size_t point = s.find('.');
  const std::string_view integral = s.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  const std::vector<std::string_view> groups = splitAtCommas(integral);
  // No comma before the point. The split is at the first point, so in "1.5.2" the fraction is
  // "5.2", which fromDigits refuses, as it does the "5,5" of "1.5,5".
  if (groups.size() == 1) return allDigits(integral) ? fromDigits(std::string(integral), fraction) : std::nullopt;
  // "1,500" alone reads two ways: the user's decimal mark decides.
  const bool commaIsDecimal = groups.size() == 2 && point == std::string_view::npos && decimalMark == ',';
  if (isThousandsGrouping(groups) && !commaIsDecimal) {
    std::string whole;
    for (std::string_view g : groups) whole += g;
    return fromDigits(whole, fraction);
  }
  // Not a grouping: the one comma is the decimal point.
  if (groups.size() != 2 || point != std::string_view::npos || !allDigits(groups[0])) return std::nullopt;
  // "2,50" gets here under either mark and gives 2.5; "1,500" gets here only under ',' and gives
  // 1.5.
  return fromDigits(std::string(groups[0]), groups[1]);
}

}  // namespace

char typedDecimalMark() { return decimalMark; }
void setTypedDecimalMark(char mark) { decimalMark = mark == ',' ? ',' : '.'; }

std::optional<double> readTypedNumber(std::string_view text) {
  std::string_view s = trimmed(text);
  bool negative = false;
  // One sign is taken and nothing is trimmed after it, so "--5" and "- 5" are refused.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  const auto value = readUnsigned(s);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::optional<double> readTypedQuantity(std::string_view text) {
  const std::string_view s = trimmed(text);
  const std::size_t slash = s.find('/');
  if (slash == std::string_view::npos) return readTypedNumber(s);
  std::string_view left = trimmed(s.substr(0, slash));
  const auto denominator = readUnsigned(trimmed(s.substr(slash + 1)));
  double whole = 0;
  // The last blank parts the whole number from the numerator: "1 1/2" gives whole 1, numerator 1
  // and denominator 2, so 1.5. "3 / 4" has no blank left after trimming, and whole stays 0.
  const std::size_t blank = left.find_last_of(" \t");
  if (blank != std::string_view::npos) {
    const auto w = readUnsigned(trimmed(left.substr(0, blank)));
    if (!w) return std::nullopt;
    whole = *w;
    left = left.substr(blank + 1);
  }
  const auto numerator = readUnsigned(left);
  if (!numerator || !denominator || *denominator == 0) return std::nullopt;
  return whole + *numerator / *denominator;
}

}  // namespace vb
