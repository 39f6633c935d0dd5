/*
 * Implements VB's string functions on UTF-8 text, with positions and lengths counted in code
 * points from 1. Slicing turns a character count into a byte offset and cuts the original bytes,
 * while searches that return positions work on UTF-32 copies. Text compare folds each code point
 * to exactly one other, so an index found in the folded copy is also valid in the original. Bytes
 * that are not valid UTF-8 travel as code points 0xDC80 to 0xDCFF and are written back unchanged.
 * Bad arguments raise InvalidProcedureCall.
 */
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>

#include "platform/vb/error.h"
#include "platform/vb/utf8_internal.h"

namespace vb {

namespace {

// Maps one code point to one code point, so changing case never changes the number of characters,
// though the byte length may differ.
struct CasePair {
  char32_t from;
  char32_t to;
};

#include "platform/vb/casemap_table.inc"

// Binary search, so the table must be sorted by ascending from; an unsorted entry could be missed
// without any error. A character that is not in the table comes back unchanged.
template <std::size_t N>
char32_t lookUp(const CasePair (&table)[N], char32_t c) {
  const auto* end = table + N;
  const auto* it = std::lower_bound(table, end, c, [](const CasePair& p, char32_t v) { return p.from < v; });
  return (it != end && it->from == c) ? it->to : c;
}

char32_t upperOf(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  return lookUp(kUpper, c);
}

char32_t lowerOf(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return lookUp(kLower, c);
}

// Code points of Windows-1252 bytes 0x80..0x9F; the five undefined bytes map to
// the C1 control of the same value, as Windows' own conversion does.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void checkNonNegative(long n) {
  if (n < 0) raise(err::InvalidProcedureCall);
}

// Keeps one output code point per input code point in both modes. InStr and InStrRev rely on this
// when they report an index in the folded text as a position in the original.
std::u32string folded(std::string_view s, CompareMethod compare) {
  std::u32string u = toUtf32(s);
  if (compare == CompareMethod::Text)
    for (auto& c : u) c = foldCase(c);
  return u;
}

// 0-based index of `find` in `s` at or after `from`, or npos.
std::size_t findFrom(const std::u32string& s, const std::u32string& find, std::size_t from) {
  if (from > s.size()) return std::u32string::npos;
  return s.find(find, from);
}

// fn must map ASCII to ASCII, because the short path stores its result as a single byte. On the
// other path decodeUtf8 moves i past the sequence it read.
std::string mapChars(std::string_view s, char32_t (*fn)(char32_t)) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(fn(b)));
      ++i;
    } else {
      appendUtf8(out, fn(detail::decodeUtf8(s, i)));
    }
  }
  return out;
}

}  // namespace

// ---- UTF-8 ----------------------------------------------------------------------

void appendUtf8(std::string& out, char32_t c) {
  // Byte 0xE9 held as 0xDCE9 is written back as 0xE9. This test has to precede the surrogate check
  // below, which would replace the value with U+FFFD.
  if (c >= 0xDC80 && c <= 0xDCFF) {  // an invalid byte kept as it was
    out.push_back(static_cast<char>(c - 0xDC00));
    return;
  }
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC splits into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::u32string toUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out.push_back(detail::decodeUtf8(utf8, i));
  return out;
}

std::string toUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

// ---- Length and parts -------------------------------------------------------------

long Len(std::string_view s) {
  // Counts code points, so a character above U+FFFF adds one, where UTF-16 would need two units.
  long n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      detail::decodeUtf8(s, i);
    ++n;
  }
  return n;
}

std::string Left(std::string_view s, long n) {
  checkNonNegative(n);
  return std::string(s.substr(0, detail::byteOffsetOfChar(s, n)));
}

std::string Right(std::string_view s, long n) {
  checkNonNegative(n);
  const long len = Len(s);
  // Returning here keeps len - n above zero. Right("héllo", 2) has len 5, skips 3 characters and
  // returns "lo".
  if (n >= len) return std::string(s);
  return std::string(s.substr(detail::byteOffsetOfChar(s, len - n)));
}

std::string Mid(std::string_view s, long start) {
  if (start < 1) raise(err::InvalidProcedureCall);
  return std::string(s.substr(detail::byteOffsetOfChar(s, start - 1)));
}

std::string Mid(std::string_view s, long start, long n) {
  if (start < 1) raise(err::InvalidProcedureCall);
  checkNonNegative(n);
  // The second offset is measured within rest, not within s. For Mid("añb", 2, 1) rest is "ñb",
  // whose first character takes 2 bytes, so the result is "ñ".
  const std::string_view rest = s.substr(detail::byteOffsetOfChar(s, start - 1));
  return std::string(rest.substr(0, detail::byteOffsetOfChar(rest, n)));
}

// ---- Searching and comparing ------------------------------------------------------

long InStr(std::string_view s, std::string_view find, CompareMethod compare) {
  return InStr(1, s, find, compare);
}

long InStr(long start, std::string_view s, std::string_view find, CompareMethod compare) {
  if (start < 1) raise(err::InvalidProcedureCall);
  // Tested before the empty find, so looking for "" in "" gives 0 and not start.
  if (s.empty()) return 0;
  const std::u32string hay = folded(s, compare);
  const auto len = static_cast<long>(hay.size());
  if (find.empty()) return start <= len + 1 ? start : 0;
  if (start > len) return 0;
  // Converts the 1-based start to an index and the result back. InStr(3, "banana", "an") searches
  // from index 2, finds index 3 and returns 4.
  const std::size_t pos = findFrom(hay, folded(find, compare), static_cast<std::size_t>(start - 1));
  return pos == std::u32string::npos ? 0 : static_cast<long>(pos) + 1;
}

long InStrRev(std::string_view s, std::string_view find, long start, CompareMethod compare) {
  if (start == 0 || start < -1) raise(err::InvalidProcedureCall);
  if (s.empty()) return 0;
  const std::u32string hay = folded(s, compare);
  const auto len = static_cast<long>(hay.size());
  // -1 stands for the last character; start is otherwise the 1-based position where the search
  // begins, going backwards.
  if (start == -1) start = len;
  if (start > len) return 0;
  if (find.empty()) return start;
  const std::u32string needle = folded(find, compare);
  const auto n = static_cast<long>(needle.size());
  // A match has to end at or before start, so its last possible index is start - n; this test
  // keeps that from going negative. InStrRev("banana", "an", 4) searches back from index 2, finds
  // index 1 and returns 2.
  if (n > start) return 0;
  const std::size_t pos = hay.rfind(needle, static_cast<std::size_t>(start - n));
  return pos == std::u32string::npos ? 0 : static_cast<long>(pos) + 1;
}

int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
  if (compare == CompareMethod::Binary) {
    // UTF-8 byte order is code point order.
    const int c = a.compare(b);
    // compare promises just the sign, so the result is reduced to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Each text has its own byte index, because characters that fold alike can have encodings of
  // different length.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = foldCase(detail::decodeUtf8(a, i));
    const char32_t cb = foldCase(detail::decodeUtf8(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // All the shared characters were equal, so the text with characters left over is the greater
  // one.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool textEquals(std::string_view a, std::string_view b, CompareMethod compare) {
  if (compare == CompareMethod::Binary) return a == b;
  return StrComp(a, b, compare) == 0;
}

// ---- Case -------------------------------------------------------------------------

char32_t foldCase(char32_t c) {
  // Like uses this fold too, so a change here alters both its matching and the Text comparisons in
  // this code.
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return lookUp(kFold, c);
}

std::string UCase(std::string_view s) { return mapChars(s, upperOf); }
std::string LCase(std::string_view s) { return mapChars(s, lowerOf); }

// ---- Blanks -----------------------------------------------------------------------

std::string LTrim(std::string_view s) {
  // Strips the plain space alone; tabs, line ends and non-breaking spaces stay. A byte search is
  // enough, since a space byte never occurs inside a UTF-8 sequence.
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// ---- Replace, Split, Join ---------------------------------------------------------

std::string Replace(std::string_view expr, std::string_view find, std::string_view with, long start, long count,
                    CompareMethod compare) {
  if (start < 1 || count < -1) raise(err::InvalidProcedureCall);
  // The characters before start are dropped from the result, as in VB: Replace("abcabc", "a", "x",
  // 2) gives "bcxbc".
  const std::string_view rest = expr.substr(detail::byteOffsetOfChar(expr, start - 1));
  if (rest.empty()) return {};
  // An empty find would match without moving from forward, and with count -1 the loops below would
  // never end.
  if (find.empty() || count == 0) return std::string(rest);

  std::string out;
  out.reserve(rest.size());
  if (compare == CompareMethod::Binary) {
    std::size_t from = 0;
    long done = 0;
    while (count == -1 || done < count) {
      const std::size_t pos = rest.find(find, from);
      if (pos == std::string_view::npos) break;
      out.append(rest.substr(from, pos - from));
      out.append(with);
      // Continues after the match, so the replacement is not searched again and matches do not
      // overlap: "aa" to "b" turns "aaa" into "ba".
      from = pos + find.size();
      ++done;
    }
    out.append(rest.substr(from));
    return out;
  }
  // Text compare: search the folded code points; copy the original ones.
  const std::u32string orig = toUtf32(rest);
  // hay and orig have the same length, so pos and needle.size() found in hay cut the right piece
  // from orig and its case survives.
  std::u32string hay = orig;
  for (auto& c : hay) c = foldCase(c);
  const std::u32string needle = folded(find, compare);
  std::size_t from = 0;
  long done = 0;
  while (count == -1 || done < count) {
    const std::size_t pos = hay.find(needle, from);
    if (pos == std::u32string::npos) break;
    out.append(toUtf8(std::u32string_view(orig).substr(from, pos - from)));
    out.append(with);
    from = pos + needle.size();
    ++done;
  }
  out.append(toUtf8(std::u32string_view(orig).substr(from)));
  return out;
}

std::vector<std::string> Split(std::string_view expr, std::string_view delimiter, long limit,
                               CompareMethod compare) {
  if (limit < -1) raise(err::InvalidProcedureCall);
  std::vector<std::string> parts;
  // Empty input gives a vector with no parts, not one empty part, so callers must not assume that
  // parts[0] exists.
  if (expr.empty() || limit == 0) return parts;
  if (delimiter.empty() || limit == 1) {
    parts.emplace_back(expr);
    return parts;
  }
  if (compare == CompareMethod::Binary) {
    std::size_t from = 0;
    // Stops one part short of limit, which leaves the last part for the undivided rest:
    // Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
      const std::size_t pos = expr.find(delimiter, from);
      if (pos == std::string_view::npos) break;
      parts.emplace_back(expr.substr(from, pos - from));
      from = pos + delimiter.size();
    }
    // The rest is added even when it is empty, so "a," gives "a" and "".
    parts.emplace_back(expr.substr(from));
    return parts;
  }
  const std::u32string orig = toUtf32(expr);
  std::u32string hay = orig;
  for (auto& c : hay) c = foldCase(c);
  const std::u32string needle = folded(delimiter, compare);
  std::size_t from = 0;
  while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
    const std::size_t pos = hay.find(needle, from);
    if (pos == std::u32string::npos) break;
    parts.push_back(toUtf8(std::u32string_view(orig).substr(from, pos - from)));
    from = pos + needle.size();
  }
  parts.push_back(toUtf8(std::u32string_view(orig).substr(from)));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out.append(delimiter);
    out.append(parts[k]);
  }
  return out;
}

// ---- Repetition ---------------------------------------------------------------------

std::string String(long n, std::string_view ch) {
  // Must come before the cast in reserve, where a negative n would become a huge size.
  checkNonNegative(n);
  if (ch.empty()) raise(err::InvalidProcedureCall);
  std::size_t i = 0;
  // Called for its effect on i, which ends up as the byte length of the first character. String(3,
  // "éa") repeats those 2 bytes and gives "ééé".
  detail::decodeUtf8(ch, i);
  const std::string_view one = ch.substr(0, i);
  std::string out;
  out.reserve(one.size() * static_cast<std::size_t>(n));
  for (long k = 0; k < n; ++k) out.append(one);
  return out;
}

// Goes through Chr, so code is a Windows-1252 byte: 128 repeats the euro sign, and a value outside
// 0 to 255 raises.
std::string String(long n, int code) { return String(n, Chr(code)); }

std::string Space(long n) {
  checkNonNegative(n);
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string StrReverse(std::string_view s) {
  // Reversing code points keeps multi-byte sequences whole, but a combining mark ends up before
  // its base letter.
  std::u32string u = toUtf32(s);
  std::reverse(u.begin(), u.end());
  return toUtf8(u);
}

// ---- Windows-1252 -----------------------------------------------------------------

int windows1252Of(char32_t c) {
  // These ranges have the same value in both sets. 0x80 to 0x9F differ and need the table: U+20AC
  // sits at index 0 and becomes 0x80.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t k = 0; k < kCp1252High.size(); ++k)
    if (kCp1252High[k] == c) return static_cast<int>(0x80 + k);
  if (c >= 0xDC80 && c <= 0xDCFF) return static_cast<int>(c - 0xDC00);  // a raw byte
  // -1 means no equivalent, and callers choose the substitute: toWindows1252 and Asc use "?",
  // keyAsciiOf the code point.
  return -1;
}

char32_t unicodeOfWindows1252(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kCp1252High[b - 0x80];
  return b;
}

std::string toWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int b = windows1252Of(detail::decodeUtf8(utf8, i));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string fromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char b : bytes) appendUtf8(out, unicodeOfWindows1252(static_cast<unsigned char>(b)));
  return out;
}

int Asc(std::string_view s) {
  if (s.empty()) raise(err::InvalidProcedureCall);
  std::size_t i = 0;
  const int b = windows1252Of(detail::decodeUtf8(s, i));
  return b < 0 ? '?' : b;
}

// Returns 0 for no usable key, which covers empty input and the Delete character 0x7F. Of a longer
// text just the first character counts.
int keyAsciiOf(std::string_view typed) {
  if (typed.empty()) return 0;
  std::size_t i = 0;
  const char32_t c = detail::decodeUtf8(typed, i);
  if (c == 0x7F) return 0;
  const int b = windows1252Of(c);
  // "€" gives 128, while "Ω" has no Windows-1252 byte and gives its code point 937. keyAsciiText
  // uses the 255 limit to tell the two forms apart.
  return b >= 0 ? b : static_cast<int>(c);
}

std::string keyAsciiText(int KeyAscii) { return KeyAscii <= 255 ? Chr(KeyAscii) : ChrW(KeyAscii); }

std::string Chr(int code) {
  if (code < 0 || code > 255) raise(err::InvalidProcedureCall);
  std::string out;
  appendUtf8(out, unicodeOfWindows1252(static_cast<unsigned char>(code)));
  return out;
}

long AscW(std::string_view s) {
  if (s.empty()) raise(err::InvalidProcedureCall);
  std::size_t i = 0;
  // Gives the whole code point, so the result can exceed 65535, and it is not negative for 0x8000
  // and above as VB's Integer would be.
  return static_cast<long>(detail::decodeUtf8(s, i));
}

std::string ChrW(long codePoint) {
  // -3 becomes 65533, which is U+FFFD. Values below -32768 stay negative and raise in the next
  // test.
  if (codePoint >= -32768 && codePoint < 0) codePoint += 65536;  // VB's Integer form
  // Surrogates are refused because a lone one is no character, and appendUtf8 would write some of
  // them as raw bytes.
  if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    raise(err::InvalidProcedureCall);
  std::string out;
  appendUtf8(out, static_cast<char32_t>(codePoint));
  return out;
}

}  // namespace vb
