#pragma once
// Internal to cookvault_vb: UTF-8 decoding shared by the sources.
// Invalid bytes decode to U+DC80..U+DCFF ("surrogate escape") so that a text
// survives toUtf32 -> toUtf8 unchanged; each counts as one character.

#include <cstddef>
#include <string_view>

namespace vb::detail {

// Decodes the code point at byte `i` of s and advances i past it.
inline char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    c = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    c = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    c = b0 & 0x07;
    min = 0x10000;
  }
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xDC00 + b0;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xDC00 + b0;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xDC00 + b0;
  }
  i += len;
  return c;
}

// Byte offset of the character with 0-based index `n` (s.size() when n >= length).
inline std::size_t byteOffsetOfChar(std::string_view s, long n) {
  std::size_t i = 0;
  for (long k = 0; k < n && i < s.size(); ++k) decodeUtf8(s, i);
  return i;
}

}  // namespace vb::detail
