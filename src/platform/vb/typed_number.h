#pragma once
// Numbers as people type them into boxes and grid cells: quantities,
// servings, prices, margins, measures. The windows read typed numbers
// through here, so that "1,5" means the same everywhere (the recipe window's
// servings box alone keeps its own tolerant reading).
//
// The rule: "." is the decimal point in every locale, since everything the
// program shows uses it and a cell edited in place is read again ("1.000" is
// 1, "1,500.5" is 1500.5). A comma is the decimal point too ("1,5" = 1.5,
// "2,50" = 2.5, "0,125" = 0.125), unless it can only group thousands: several
// groups of exactly three digits ("12,345,678") or a point after it
// ("1,500.25"). The one shape that reads two ways, a comma followed by exactly
// three digits ("1,500"), follows the user's decimal mark: 1.5 where the comma
// is the decimal mark (French, German), 1500 elsewhere. A comma cannot be both
// in one number, so "1,500,5" and "1.5,5" are not numbers. Blanks around the
// number and a leading sign are allowed; letters, exponents and a second
// decimal point are not.

#include <optional>
#include <string_view>

namespace vb {

// The decimal mark of the user's locale, ',' or '.' (the default); set once at
// start-up from the locale, and by tests.
char typedDecimalMark();
void setTypedDecimalMark(char mark);

// RAII: a decimal mark for a scope (tests).
class ScopedTypedDecimalMark {
 public:
  explicit ScopedTypedDecimalMark(char mark) : saved_(typedDecimalMark()) { setTypedDecimalMark(mark); }
  ~ScopedTypedDecimalMark() { setTypedDecimalMark(saved_); }
  ScopedTypedDecimalMark(const ScopedTypedDecimalMark&) = delete;
  ScopedTypedDecimalMark& operator=(const ScopedTypedDecimalMark&) = delete;

 private:
  char saved_;
};

// The typed text as a number; nullopt when it is none (the empty text too).
std::optional<double> readTypedNumber(std::string_view text);

// A typed quantity: a number as readTypedNumber reads it, a fraction "3/4",
// or a whole number and a fraction separated by blanks "1 1/2". The parts of
// a fraction carry no sign, and its denominator is not 0.
std::optional<double> readTypedQuantity(std::string_view text);

}  // namespace vb
