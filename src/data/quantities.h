#pragma once
// Ingredient quantities as cooking fractions or decimals, and typed
// quantities back to numbers.

#include <string>

// Writes the two fraction tables (globals.h); the start-up calls it once.
void subFillFractionTables();

// The quantity as a whole number and the nearest cooking fraction: "2",
// "1/3", "2 1/4". A negative quantity shows a minus sign before the display
// of its absolute value.
std::string fctQtyToFraction(double quantity);

// The value with two decimals, or as a whole number when both are 0:
// 2 -> "2", 2.5 -> "2.50".
std::string fctFormatNumber(double value);

// The value as a grid of amounts shows it: rounded to two decimals, with no
// more than it needs (0.67, 1.5, 2).
std::string fctShownNumber(double value);

// "1 1/2", "3/4" or a plain number, read as every typed number is
// (vb::readTypedQuantity), as a number; 0 for any text that is none of those. The argument is left trimmed, and holding only
// the fraction when a whole part preceded it.
double fctFractionToNumber(std::string& text);
