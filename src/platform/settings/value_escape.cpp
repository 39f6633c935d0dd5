/*
 * Encodes values and names so that each stays on one line of the settings file, and decodes them
 * again. escapeValue walks the bytes, copying ordinary ASCII and well-formed UTF-8 and turning the
 * rest into escapes. escapeName runs on that output, and unescapeValue undoes both.
 */
#include <cstdint>
#include <string>

#include "platform/settings/settings_file.h"

namespace settings {
namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], 0 if there is none.
std::size_t utf8SequenceLength(const std::string& s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  std::size_t len = 0;
  std::uint32_t cp = 0;
  // C0 and C1 could only start overlong forms, and F5 and above would exceed U+10FFFF, so they are
  // not accepted as lead bytes. E2 82 AC gives cp 0x02, then 0x82, then 0x20AC, and length 3.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Two-byte forms need no check here, since a lead byte of C2 or more already gives at least
  // 0x80.
  bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return len;
}

void appendHex(std::string& out, unsigned char b) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[b >> 4];
  out += digits[b & 0xF];
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string escapeValue(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    auto b = static_cast<unsigned char>(raw[i]);
    // One escaped blank at each end is enough, because trimming stops at the escape; further
    // blanks inside it can stay as they are.
    bool edge = i == 0 || i + 1 == raw.size();
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7F || (b == ' ' && edge)) {
      // Blanks at either end would be lost to the reader's trimming.
      appendHex(out, b);
    } else if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (std::size_t len = utf8SequenceLength(raw, i)) {
      out.append(raw, i, len);
      i += len;
      continue;
    } else {
      appendHex(out, b);
    }
    ++i;
  }
  return out;
}

std::string escapeName(const std::string& raw) {
  std::string escaped = escapeValue(raw);
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // The escapes already in the text contain none of these characters, so no escape is encoded
    // twice: [a=b becomes \x5Ba\x3Db.
    if (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#')))
      appendHex(out, static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}

std::string unescapeValue(const std::string& stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\\' && i + 1 < stored.size()) {
      // Backslash pairs are consumed first, so an escaped backslash followed by x41 decodes to the
      // text \x41 and not to the letter A.
      if (stored[i + 1] == '\\') {
        out += '\\';
        ++i;
        continue;
      }
      if (stored[i + 1] == 'x' && i + 3 < stored.size()) {
        int hi = hexValue(stored[i + 2]), lo = hexValue(stored[i + 3]);
        if (hi >= 0 && lo >= 0) {
          out += static_cast<char>(hi * 16 + lo);
          i += 3;
          continue;
        }
      }
    }
    out += stored[i];  // a lone backslash (hand-edited file) stays as written
  }
  return out;
}

}  // namespace settings
