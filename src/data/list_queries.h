#pragma once
// The recipe list statements and the small queries around ingredient lines.

#include <string>

#include "platform/vb/variant.h"

// The SELECT and FROM parts of the eleven-column recipe rows behind the recipe
// list and the basket; the caller appends WHERE and ORDER BY.
std::string fctRecipeListSQL();
// The same rows joined with Source and Language, for the search window.
std::string fctRecipeSearchSQL();

// The normalised ingredient words of recipe `code` (its non-Null line names),
// "" when it has no lines.
std::string fctGetIngredientText(long code);

// The next Details.Position: positions grow over the whole table; 1 when empty.
long fctNewDetailPosition();

// What line `position` of recipe `code` stores as its amount per serving
// (Qty) or as its number of measures of the linked food (QtyW); Null when
// the line or the value is missing, or when it cannot be read.
enum class LineAmount { Qty, Measures };
vb::Variant fctStoredLineAmount(long code, long position, LineAmount amount);
