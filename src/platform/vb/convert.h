#pragma once
// VB's conversion functions and operators on vb::Variant.
//
// Every function takes a `const Variant&`; plain C++ values convert implicitly
// (CInt(2.5), CLng("1.5"), CStr(7)). Errors are raised as vb::Error:
//   13 Type mismatch   text that is not a number (or date), where one is needed;
//   6  Overflow        a value out of the target type's range;
//   94 Invalid use of Null   Null where a value is needed.
// Empty converts to 0 / "" / False. Boolean True is -1. Dates convert to their
// serial (days since 1899-12-30).
//
// Number <-> text uses the format settings (format.h: decimal separator, default "."),
// as VB uses the locale; Val always reads "." and ignores the settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/strings.h"
#include "platform/vb/variant.h"

namespace vb {

// ---- Conversions (C... functions) -------------------------------------------

// CBool: numbers: non-zero = True; texts "True"/"False" (any case) or numeric
// text; other text raises 13; Null raises 94.
bool CBool(const Variant& v);
// CByte/CInt/CLng: rounded to the nearest whole number, halves to even
// (CInt(2.5) = 2, CInt(-2.5) = -2); out of range (0..255, 16-bit, 32-bit) raises 6.
uint8_t CByte(const Variant& v);
int16_t CInt(const Variant& v);
int32_t CLng(const Variant& v);
// CDbl: the value as a Double; the strict conversion of a text to a number:
// non-numeric text (also "") raises 13. Accepts blanks around, sign, decimals,
// exponent, "&H"/"&O" prefixes, a thousands separator between digits.
double CDbl(const Variant& v);
// Same as CDbl; the name the business code uses for "the value as a number".
inline double toNumber(const Variant& v) { return CDbl(v); }
// CStr: Boolean "True"/"False"; numbers in their shortest text (Doubles with at
// most 15 significant digits: CStr(0.1 + 0.2) = "0.3"; exponent form from 1E+15
// up and below 0.0001: "1E-05"; the settings' decimal separator); Dates as
// Format(d, "General Date") (date only, time only, or both); Empty "";
// Null raises 94.
std::string CStr(const Variant& v);
// CDate: Dates as they are; numbers as a serial; text parsed as an ISO date
// ("yyyy-mm-dd[ hh:nn[:ss]]"), or day/month/year per the short date order of
// the format settings, or a time "hh:nn[:ss]"; otherwise raises 13.
Variant CDate(const Variant& v);
// CVar helpers: the Variant of a given VB type (Integer / Byte / Long).
inline Variant CVarInteger(const Variant& v) { return Variant::integer(CInt(v)); }
inline Variant CVarByte(const Variant& v) { return Variant::byte(CByte(v)); }
inline Variant CVarLong(const Variant& v) { return Variant::longValue(CLng(v)); }

// Str: a number as text with a leading blank for non-negative numbers
// (Str(5) = " 5", Str(-5) = "-5"), always "." as the decimal point. Numeric
// text is converted first (else 13); Null raises 94.
std::string Str(const Variant& v);
// Val: the leading number of a text (blanks, tabs and line feeds inside it
// are skipped, "." decimal point, optional exponent, "&H"/"&O"); 0 when the text
// starts with none. Val("2abc") = 2, Val("") = 0, Val(" 1 2") = 12.
double Val(const Variant& v);  // numbers as they are; Null raises 94
// The leading number of a text, as Val reads it (no Variant needed).
double leadingNumber(std::string_view s);

// Int: the largest whole number <= x (Int(-2.5) = -3). Fix: towards zero (-2).
double Int(double x);
double Fix(double x);
// Round(x, decimals): VB's Round, halves to even.
double Round(double x, int decimals = 0);
// Sgn: -1, 0 or 1.
int Sgn(double x);
// Whole-number halves-to-even rounding of a Double (no range check).
double roundHalfEven(double x);

// ---- Inspection ---------------------------------------------------------------

// IsNumeric: numbers, Booleans, Empty, and texts CDbl accepts. Null and Dates: False.
bool IsNumeric(const Variant& v);
// IsDate: Dates, and texts CDate accepts.
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.isNull(); }
inline bool IsEmpty(const Variant& v) { return v.isEmpty(); }
// Nz-like helper: v, or `instead` when v is Null (or Empty).
Variant nullTo(const Variant& v, const Variant& instead);
// Parses a whole text as a number (CDbl's rules) without raising; nullopt when
// it is not numeric.
std::optional<double> parseNumber(std::string_view s);

// ---- Operators ----------------------------------------------------------------

// VB comparison of two Variants (VB's rules for Variant operands):
//   Null on either side -> nullopt (VB: the comparison is Null, so If takes Else);
//   both numeric (numbers, Booleans, Dates) -> numeric comparison;
//   both texts -> text comparison with `compare`;
//   a number and a text -> a numeric comparison when the text is numeric,
//     otherwise the number is less than the text;
//   Empty acts as 0 against a number, "" against a text; Empty = Empty.
// Result: -1, 0 or 1.
std::optional<int> compare(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// a = b, a <> b, a < b ... as a Boolean (False when either side is Null, as an If does).
bool eq(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
bool ne(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
bool lt(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
bool le(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
bool gt(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
bool ge(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// The same comparisons with VB's three-valued result: a Boolean Variant, or Null.
Variant eqVariant(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// "If v Then": True for non-zero numbers and True; False for Null/Empty/0;
// text converts with CBool (non-boolean, non-numeric text raises 13).
bool isTrue(const Variant& v);

// a & b: concatenation; Null counts as "" but Null & Null is Null; numbers and
// Dates via CStr.
Variant concat(const Variant& a, const Variant& b);
// The text of a & b as a std::string (Null & Null gives "").
std::string concatText(const Variant& a, const Variant& b);

}  // namespace vb
