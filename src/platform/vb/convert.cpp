/*
 * Converts Variants to numbers, text and Booleans, and builds the comparison and concatenation
 * operators on those conversions. Numeric conversions go through numberOf, which hands text to
 * parseNumber; the whole-number ones then pass wholeInRange before the cast. parseNumber is strict
 * and follows the format settings, while leadingNumber keeps what it can read from the front and
 * uses a fixed point; both rewrite their input into one canonical form for fromCanonical. The
 * Boolean comparisons all rest on compare, whose empty result stands for Null. Nothing is cached
 * here: the format settings are read again at each call that needs them.
 */
#include "platform/vb/convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"

namespace vb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number text made only of [-]digits[.digits][e[-]digits] -> double.
std::optional<double> fromCanonical(const std::string& text) {
  // from_chars ignores the C locale and refuses a leading "+", which is why the callers leave a
  // plus sign out of the canonical text. Unread characters at the end count as failure, as does a
  // value out of range.
  double d = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return d;
}

// "&H1F", "&O17", "&17": digits in base 16 or 8 after the prefix; the value
// wraps as VB's Integer or Long does (&HFFFF = -1).
std::optional<double> radixValue(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : digits) {
    // Stays -1 for a character that is no digit at all; the test against base then also refuses
    // "8" in an octal text or "A" outside base 16.
    int d = -1;
    if (isDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0 || d >= base) return std::nullopt;
    v = v * base + d;
    // Checked after each digit, so v cannot outgrow its 64 bits however long the text is.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  // The value decides the width, not the number of digits: &H8000 gives -32768 and &H0000FFFF
  // gives -1, but &H10000 no longer fits 16 bits and stays 65536. Above that the wrap is at 32
  // bits, so &HFFFFFFFF is -1.
  if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(v));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

// Rounds to a whole number with halves to even and checks the range.
double wholeInRange(double d, double lo, double hi) {
  // NaN needs its own test: both range comparisons below are false for it, so it would slip
  // through to the integer cast.
  if (std::isnan(d)) raise(err::Overflow);
  // Rounding comes before the range check, so for CByte 255.5 becomes 256 and overflows, while
  // -0.5 becomes 0 and is accepted.
  const double r = roundHalfEven(d);
  if (r < lo || r > hi) raise(err::Overflow);
  return r + 0.0;  // no negative zero
}

// The number a Variant stands for, as the C... conversions see it.
double numberOf(const Variant& v) {
  // Null has to be caught here to raise 94; numbers, Booleans and Dates take the default branch.
  switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::String: {
      if (auto d = parseNumber(v.rawString())) return *d;
      raise(err::TypeMismatch);
    }
    default: return v.numericValue();
  }
}

std::string doubleText(double d, char decimalSeparator) {
  // Also catches negative zero, which would otherwise print with a sign.
  if (d == 0) return "0";
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Inf" : "-Inf";
  char buf[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3. The general format
  // switches to an exponent by itself, so 1e15 comes out as "1e+15" and the loop below makes it
  // "1E+15".
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  for (auto& c : s) {
    if (c == 'e') c = 'E';
    else if (c == '.') c = decimalSeparator;
  }
  return s;
}

}  // namespace

// ---- Rounding -------------------------------------------------------------------------

double roundHalfEven(double x) {
  // For an infinity the subtraction below would give NaN, so values that are not finite go back
  // unchanged.
  if (!std::isfinite(x)) return x;
  const double f = std::floor(x);
  const double diff = x - f;
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1;
  // An exact tie goes to the even neighbour: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
  // becomes 4, -2.5 has floor -3 and becomes -2.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

double Round(double x, int decimals) {
  if (decimals < 0) raise(err::InvalidProcedureCall);
  if (decimals == 0) return roundHalfEven(x);
  const double scale = std::pow(10.0, decimals);
  // The tie is judged on the scaled value: Round(0.125, 2) scales to 12.5, rounds to 12 and
  // returns 0.12.
  const double y = x * scale;
  // When scaling overflows, x is returned as it is instead of an infinity.
  if (!std::isfinite(y)) return x;
  return roundHalfEven(y) / scale;
}

int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// ---- Parsing ---------------------------------------------------------------------------

std::optional<double> parseNumber(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (s.empty()) return std::nullopt;

  // Prefixed numbers leave before any sign or separator handling, so a sign in front of "&" is not
  // accepted. Without a letter the base is 8: "&17" is 15.
  if (s[0] == '&') {
    if (s.size() > 1 && (s[1] == 'H' || s[1] == 'h')) return radixValue(s.substr(2), 16);
    if (s.size() > 1 && (s[1] == 'O' || s[1] == 'o')) return radixValue(s.substr(2), 8);
    return radixValue(s.substr(1), 8);
  }

  const FormatSettings& fs = formatSettings();
  const char dec = fs.decimalSeparator;
  // If both separators are the same character it counts as the decimal one, and grouping is
  // switched off.
  const char thou = fs.thousandsSeparator == dec ? '\0' : fs.thousandsSeparator;

  std::string canon;
  std::size_t i = 0;
  bool negative = false;
  // Blanks may stand between sign and digits, as in "- 5". A plus is skipped without being copied,
  // because fromCanonical would refuse it.
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
    while (i < s.size() && isBlank(s[i])) ++i;
  }
  if (negative) canon.push_back('-');
  // Counts digits on both sides of the decimal separator, so ".5" and "5." pass but a lone
  // separator does not.
  int digits = 0;
  while (i < s.size()) {
    if (isDigit(s[i])) {
      canon.push_back(s[i]);
      // A separator is dropped only with a digit before it somewhere and one right after it. Group
      // sizes are not checked: with "," as separator "1,2,3" reads as 123, while "1,,2" stops at
      // the first comma and is refused at the end.
      ++digits;
    } else if (thou != '\0' && s[i] == thou && digits > 0 && i + 1 < s.size() && isDigit(s[i + 1])) {
      // a thousands separator between digits
    } else {
      break;
    }
    ++i;
  }
  if (i < s.size() && s[i] == dec) {
    canon.push_back('.');
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      canon.push_back(s[i]);
      ++digits;
      ++i;
    }
  }
  if (digits == 0) return std::nullopt;
  // "d" is accepted as an exponent letter too, and is written as "e" since from_chars knows no
  // other.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    canon.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) canon.push_back(s[i++]);
    int expDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
      canon.push_back(s[i++]);
      ++expDigits;
    }
    // An exponent letter without digits makes the whole text non-numeric here, whereas
    // leadingNumber simply ignores it.
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over means the text is not a number as a whole; this is the main difference from
  // leadingNumber.
  if (i != s.size()) return std::nullopt;
  if (canon.back() == '.') canon.pop_back();
  if (canon.size() > 1 && canon[canon.size() - 1] == 'e') return std::nullopt;
  auto d = fromCanonical(canon);
  if (d && std::isinf(*d)) return std::nullopt;
  return d;
}

double leadingNumber(std::string_view s) {
  // Blanks, tabs and line feeds are stripped wherever they are.
  std::string t;
  t.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') t.push_back(c);

  if (!t.empty() && t[0] == '&') {
    int base = 8;
    std::size_t start = 1;
    if (t.size() > 1 && (t[1] == 'H' || t[1] == 'h')) {
      base = 16;
      start = 2;
    } else if (t.size() > 1 && (t[1] == 'O' || t[1] == 'o')) {
      start = 2;
    }
    std::size_t end = start;
    // Takes just the digits valid in the base, so "&H1FZ" reads as 31 and "&O18" as 1.
    while (end < t.size() && (base == 16 ? std::isxdigit(static_cast<unsigned char>(t[end])) != 0
                                          : (t[end] >= '0' && t[end] <= '7')))
      ++end;
    // radixValue gives nothing for an empty run or a value above 32 bits, and both become 0. The
    // 16-bit and 32-bit wrap applies here as well.
    const auto v = radixValue(std::string_view(t).substr(start, end - start), base);
    return v ? *v : 0;
  }

  std::string canon;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') canon.push_back('-');
    ++i;
  }
  int digits = 0;
  while (i < t.size() && isDigit(t[i])) {
    canon.push_back(t[i++]);
    ++digits;
  }
  if (i < t.size() && t[i] == '.') {
    canon.push_back('.');
    ++i;
    while (i < t.size() && isDigit(t[i])) {
      canon.push_back(t[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    // The exponent is gathered apart and added only once it has a digit: "2east" gives 2, "2d3"
    // gives 2000.
    std::string exp = "e";
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp.push_back(t[j++]);
    bool any = false;
    while (j < t.size() && isDigit(t[j])) {
      exp.push_back(t[j++]);
      any = true;
    }
    if (any) canon += exp;
  }
  if (canon.back() == '.') canon.pop_back();
  const auto d = fromCanonical(canon);
  // A number too large for a Double raises 6 here, while parseNumber reports the same text as not
  // numeric.
  if (!d || std::isinf(*d)) raise(err::Overflow);
  // Adding 0.0 turns the negative zero read from "-0" into plain zero.
  return *d + 0.0;
}

double Val(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Double: return v.numericValue();
    case VarType::String: return leadingNumber(v.rawString());
    // Booleans and Dates are read through their text, not their numeric value: Val(True) sees
    // "True" and returns 0, not -1.
    default: return leadingNumber(CStr(v));
  }
}

// ---- Conversions -------------------------------------------------------------------------

bool CBool(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty: return false;
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean: return v.rawBool();
    case VarType::String: {
      const std::string& s = v.rawString();
      // Trimmed for the two words only; parseNumber strips blanks itself and so gets the original
      // text. An empty text matches neither word nor number and raises 13.
      const std::string t = Trim(s);
      if (textEquals(t, "True", CompareMethod::Text)) return true;
      if (textEquals(t, "False", CompareMethod::Text)) return false;
      if (auto d = parseNumber(s)) return *d != 0;
      raise(err::TypeMismatch);
    }
    default: return v.numericValue() != 0;
  }
}

// The cast is defined only because wholeInRange has already confined the value to the target type;
// the same holds for CInt and CLng.
uint8_t CByte(const Variant& v) { return static_cast<uint8_t>(wholeInRange(numberOf(v), 0, 255)); }
int16_t CInt(const Variant& v) { return static_cast<int16_t>(wholeInRange(numberOf(v), -32768, 32767)); }
int32_t CLng(const Variant& v) {
  return static_cast<int32_t>(wholeInRange(numberOf(v), -2147483648.0, 2147483647.0));
}
double CDbl(const Variant& v) { return numberOf(v); }

std::string CStr(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean: return v.rawBool() ? "True" : "False";
    case VarType::Integer: return std::to_string(v.rawInteger());
    case VarType::Long: return std::to_string(v.rawLong());
    case VarType::Byte: return std::to_string(v.rawByte());
    // Uses the configured separator, so parseNumber can read the text back under the same
    // settings.
    case VarType::Double: return doubleText(v.rawDouble(), formatSettings().decimalSeparator);
    case VarType::Date: return formatDate(v.rawDate(), "General Date");
    case VarType::String: return v.rawString();
  }
  return {};
}

std::string Str(const Variant& v) {
  double d = 0;
  switch (v.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    // Dates and Booleans return their text directly, without the leading blank that numbers get.
    case VarType::Date: return CStr(v);
    case VarType::Boolean: return v.rawBool() ? "True" : "False";
    // Numeric text is read with the configured separator but written with ".": with a decimal
    // comma "2,5" becomes " 2.5".
    case VarType::String: d = CDbl(v); break;
    default: d = v.numericValue(); break;
  }
  std::string s = doubleText(d, '.');
  if (d >= 0) s.insert(s.begin(), ' ');
  return s;
}

// ---- Inspection -----------------------------------------------------------------------------

bool IsNumeric(const Variant& v) {
  switch (v.type()) {
    case VarType::Null:
    case VarType::Date: return false;
    // The same parser as CDbl, so a text is numeric here exactly when CDbl accepts it.
    case VarType::String: return parseNumber(v.rawString()).has_value();
    default: return true;
  }
}

bool IsDate(const Variant& v) {
  if (v.isDate()) return true;
  if (!v.isString()) return false;
  // Tries the real conversion and discards the result, so the two cannot disagree about text. A
  // plain number is no date here, even though CDate would take it as a serial.
  try {
    (void)CDate(v);
    return true;
  } catch (const Error&) {
    return false;
  }
}

Variant nullTo(const Variant& v, const Variant& instead) { return (v.isNull() || v.isEmpty()) ? instead : v; }

// ---- Operators ------------------------------------------------------------------------------

std::optional<int> compare(const Variant& a, const Variant& b, CompareMethod method) {
  // Null comes first because it outranks each rule below, Empty included.
  if (a.isNull() || b.isNull()) return std::nullopt;
  auto cmpNum = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
  const bool aStr = a.isString(), bStr = b.isString();
  if (a.isEmpty() && b.isEmpty()) return 0;
  if (aStr && bStr) return StrComp(a.rawString(), b.rawString(), method);
  // Empty takes the type of the other side: "" against a text, 0 against a number. This must
  // precede the mixed branch below, which would treat Empty as a number facing a text.
  if (a.isEmpty()) return bStr ? StrComp("", b.rawString(), method) : cmpNum(0, b.numericValue());
  if (b.isEmpty()) return aStr ? StrComp(a.rawString(), "", method) : cmpNum(a.numericValue(), 0);
  if (!aStr && !bStr) return cmpNum(a.numericValue(), b.numericValue());
  // A number (or Boolean or Date) against a text.
  const Variant& num = aStr ? b : a;
  const std::string& text = aStr ? a.rawString() : b.rawString();
  std::optional<double> t = parseNumber(text);
  // The text is tried as a date only when it is not a number and the other side is a Date. So "5"
  // against a Date is compared as serial 5, and a text that fails both readings falls through to
  // the last rule.
  if (!t && num.isDate()) {
    try {
      t = CDate(Variant(text)).rawDate();
    } catch (const Error&) {
    }
  }
  // The operands were swapped into num and text above, so their order is restored here to keep the
  // sign right for a against b.
  if (t) return aStr ? cmpNum(*t, num.numericValue()) : cmpNum(num.numericValue(), *t);
  return aStr ? 1 : -1;  // the number is less than the text
}

bool eq(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c == 0;
}
// False for Null as well, so ne is not the negation of eq: with a Null operand both are false.
bool ne(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c != 0;
}
bool lt(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c < 0;
}
bool le(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c <= 0;
}
bool gt(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c > 0;
}
bool ge(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  return c && *c >= 0;
}

// Unlike eq, passes Null on, so a caller can tell "unknown" from "different".
Variant eqVariant(const Variant& a, const Variant& b, CompareMethod m) {
  const auto c = compare(a, b, m);
  if (!c) return Variant::null();
  return Variant(*c == 0);
}

bool isTrue(const Variant& v) {
  // Must be tested before CBool, which raises 94 for Null.
  if (v.isNull()) return false;
  return CBool(v);
}

Variant concat(const Variant& a, const Variant& b) {
  if (a.isNull() && b.isNull()) return Variant::null();
  return Variant(concatText(a, b));
}

std::string concatText(const Variant& a, const Variant& b) {
  // Null is replaced before CStr can raise 94; this is what lets concat join one Null operand with
  // a text.
  std::string s = a.isNull() ? std::string() : CStr(a);
  s += b.isNull() ? std::string() : CStr(b);
  return s;
}

}  // namespace vb
