#include "data/search_text.h"

#include <algorithm>
#include <array>

#include "platform/vb/strings.h"

namespace {

// The characters that separate words in the search text: ASCII punctuation and
// digits, the symbols of the Windows-1252 upper half (its letters Š Ž š ž Ÿ too,
// but not Œ œ), and Ð × Ø Þ ð ÷ ø þ.
bool isSeparator(char32_t c) {
  if (c >= 0x21 && c <= 0x40) return true;
  if (c >= 0x5B && c <= 0x60) return true;
  if (c >= 0x7B && c <= 0x7F) return true;
  if (c >= 0xA0 && c <= 0xBF) return true;
  static constexpr std::array<char32_t, 38> others = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
      0x0160, 0x2039, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
      0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x009D, 0x017E, 0x0178,
      0x00D0, 0x00D7, 0x00D8, 0x00DE, 0x00F0, 0x00F7, 0x00F8, 0x00FE};
  return std::find(others.begin(), others.end(), c) != others.end();
}

std::string separatorsToBlanks(const std::string& text) {
  std::u32string chars = vb::toUtf32(text);
  for (char32_t& c : chars) {
    if (isSeparator(c)) c = U' ';
  }
  return vb::toUtf8(chars);
}

// Two left-to-right passes of "two blanks become one": a run of up to four
// blanks ends as one, five to eight as two.
std::string shortenBlankRuns(std::string text) {
  for (int pass = 0; pass < 2; ++pass) text = vb::Replace(text, "  ", " ");
  return text;
}

}  // namespace

std::string fctNormalizeText(const std::string& text) {
  static constexpr std::array<const char*, 6> runs = {"----", "---", "--", "****", "***", "**"};
  std::string result = text;
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* run : runs) result = vb::Replace(result, run, " ");
  }
  result = vb::LCase(separatorsToBlanks(result));
  return shortenBlankRuns(result);
}

std::string fctNormalizeSearchText(const std::string& text) {
  return vb::Trim(fctNormalizeText(text));
}

std::string fctEscapeQuotes(const std::string& text) {
  return vb::Replace(text, "\"", "''");
}
