#pragma once
// VB string functions over UTF-8 std::string. Positions and lengths count
// characters (Unicode code points), never bytes; positions are 1-based as in VB.
// Invalid UTF-8 bytes count as one character each (they are never produced by
// our own code). The Asc/Chr family works in Windows-1252, the character set
// of KeyAscii codes.

#include <string>
#include <string_view>
#include <vector>

namespace vb {

// vbBinaryCompare / vbTextCompare. Binary compares code points; Text ignores
// case (simple Unicode case folding: Latin-1, Windows-1252, Latin Extended,
// Greek, Cyrillic...). Text compare stays accent-sensitive ("é" <> "e").
enum class CompareMethod : int { Binary = 0, Text = 1 };
inline constexpr CompareMethod vbBinaryCompare = CompareMethod::Binary;
inline constexpr CompareMethod vbTextCompare = CompareMethod::Text;

// Len: number of characters.
long Len(std::string_view s);
// Left/Right: the first/last n characters (all of s when n >= Len). n < 0 raises 5.
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Mid(s, start): from character `start` (1-based) to the end; Mid(s, start, n):
// at most n characters. start < 1 or n < 0 raises 5; start beyond the end gives "".
std::string Mid(std::string_view s, long start);
std::string Mid(std::string_view s, long start, long n);

// InStr: 1-based character position of the first `find` in `s` at or after
// `start`; 0 when absent. An empty `find` gives `start` (when start <= Len+1).
// start < 1 raises 5.
long InStr(std::string_view s, std::string_view find, CompareMethod compare = CompareMethod::Binary);
long InStr(long start, std::string_view s, std::string_view find,
           CompareMethod compare = CompareMethod::Binary);
// InStrRev: position of the last `find` that ends at or before character
// `start` (-1: the end of s); 0 when absent. start = 0 or < -1 raises 5.
long InStrRev(std::string_view s, std::string_view find, long start = -1,
              CompareMethod compare = CompareMethod::Binary);
// StrComp: -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = CompareMethod::Binary);
// True when a and b are equal under `compare` (VB's "=" on two Strings).
bool textEquals(std::string_view a, std::string_view b, CompareMethod compare = CompareMethod::Binary);

// UCase/LCase: Unicode simple case mapping of every character.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// Case folding of one code point (used by text compare and Like).
char32_t foldCase(char32_t c);

// Trim/LTrim/RTrim remove blanks (U+0020) only; tabs and line breaks stay.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Replace(expr, find, with, start, count, compare): VB semantics, including the
// quirk that the result begins at `start` (the characters before it are dropped).
// count -1 = all. An empty `find` returns the text unchanged (from start).
std::string Replace(std::string_view expr, std::string_view find, std::string_view with, long start = 1,
                    long count = -1, CompareMethod compare = CompareMethod::Binary);
// Split: the parts between delimiters; "" gives an empty array (UBound -1);
// an empty delimiter gives the whole text as one element; limit -1 = all.
std::vector<std::string> Split(std::string_view expr, std::string_view delimiter = " ", long limit = -1,
                               CompareMethod compare = CompareMethod::Binary);
// Join: the parts with the delimiter between them.
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// String(n, ch): the first character of ch repeated n times (ch "" raises 5);
// String(n, code): character `code` in Windows-1252 (0..255, else 5).
std::string String(long n, std::string_view ch);
std::string String(long n, int code);
// Space(n): n blanks.
std::string Space(long n);
// StrReverse: the characters in reverse order.
std::string StrReverse(std::string_view s);

// Asc: Windows-1252 code (0..255) of the first character; "" raises 5. A
// character outside Windows-1252 gives 63 ("?"; Windows would sometimes pick a
// look-alike letter). E.g. "é" 233, "¶" 182, "¤" 164, "€" 128.
int Asc(std::string_view s);
// Chr: the character of Windows-1252 code 0..255 as UTF-8; other codes raise 5.
// Codes 129, 141, 143, 144, 157 (undefined in 1252) map to U+0081 etc.
std::string Chr(int code);
// AscW/ChrW: Unicode code point of the first character / UTF-8 of a code point.
long AscW(std::string_view s);
std::string ChrW(long codePoint);

// KeyAscii helpers. keyAsciiOf: the KeyAscii of the key that types the
// (first) character: its Windows-1252 code, else its code point; 0 for none
// and for Delete (U+007F), which types nothing. keyAsciiText: back, the
// character a KeyAscii types.
int keyAsciiOf(std::string_view typed);
std::string keyAsciiText(int KeyAscii);

// Character set conversion. toWindows1252: every character mapped to its
// Windows-1252 byte, "?" for the unmappable ones. fromWindows1252: bytes to UTF-8.
std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);
// Windows-1252 byte of one code point, or -1 when it has none; and back.
int windows1252Of(char32_t c);
char32_t unicodeOfWindows1252(unsigned char b);

// UTF-8 helpers shared by the other vb sources.
std::u32string toUtf32(std::string_view utf8);
std::string toUtf8(std::u32string_view s);
void appendUtf8(std::string& out, char32_t c);

// VB character constants.
inline constexpr const char* vbCr = "\r";
inline constexpr const char* vbLf = "\n";
inline constexpr const char* vbCrLf = "\r\n";
inline constexpr const char* vbTab = "\t";
inline constexpr const char* vbNullString = "";

}  // namespace vb
