#pragma once
// The recipe list statements and the small queries around ingredient lines.

#include <string>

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
