#pragma once
// Numbers as people type them into boxes and grid cells: quantities,
// servings, prices, margins, measures. Every window reads a typed number
// through here, so that "1,5" means the same everywhere.
//
// The rule: "." is the decimal point. A comma followed by exactly three digits
// groups thousands ("1,500" = 1500, "12,345.5" = 12345.5); any other comma is
// the decimal point ("1,5" = 1.5, "2,50" = 2.5). A comma cannot be both in one
// number, so "1,500,5" and "1.5,5" are not numbers. Blanks around the number
// and a leading sign are allowed; letters, exponents and a second decimal
// point are not. Independent of the format settings: a typed number reads the
// same on every machine.

#include <optional>
#include <string_view>

namespace vb {

// The typed text as a number; nullopt when it is none (the empty text too).
std::optional<double> readTypedNumber(std::string_view text);

// A typed quantity: a number as readTypedNumber reads it, a fraction "3/4",
// or a whole number and a fraction separated by blanks "1 1/2". The parts of
// a fraction carry no sign, and its denominator is not 0.
std::optional<double> readTypedQuantity(std::string_view text);

}  // namespace vb
