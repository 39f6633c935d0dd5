// Reading the lines of a text recipe file.
#include <cstdint>
#include <string_view>

#include "exchange/txr_import.h"

namespace {

// One bad sequence makes the whole text count as Windows-1252; there is no mixed reading.
bool isUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    // The top bits of the lead byte tell how many bytes follow. 0xE9 announces two, so a
    // Windows-1252 e-acute before a plain letter fails the continuation test below.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // 0xC0 and 0xC1 could only start overlong forms. The last byte of the sequence, at i + extra,
    // must still lie inside the text.
    if (extra < 0 || (c >= 0x80 && c < 0xC2) || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<std::uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Three bytes are enough: the largest value passed in is 0x2122, from the table below.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string fromWindows1252(const std::string& s) {
  // 0x80..0x9F; the undefined bytes keep their Latin-1 value.
  static const char32_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (char ch : s) {
    const auto c = static_cast<std::uint8_t>(ch);
    // Byte 0x80 becomes 0x20AC and is written as E2 82 AC; from 0xA0 on, byte and code point are
    // equal.
    appendUtf8(out, c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c);
  }
  return out;
}

}  // namespace

std::vector<std::string> fctSplitTxrLines(const std::string& bytes) {
  const std::string_view mark = "\xEF\xBB\xBF";
  // The mark is dropped before splitting, or it would become part of the first line, the recipe
  // name.
  const std::string body = bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
  const std::string text = isUtf8(body) ? body : fromWindows1252(body);
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // text after the last line end
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines.push_back(line);
      line.clear();
      open = false;
      // Skips the LF of a CR LF, which would otherwise begin the next line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
      open = true;
    }
  }
  // "a", CR, "b" gives two lines; "a", CR gives one, with no empty line after it.
  if (open) lines.push_back(line);
  return lines;
}
