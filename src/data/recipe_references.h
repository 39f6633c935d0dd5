#pragma once
// A recipe's language and chef must name rows of this database: every search
// joins the recipe to both, so a recipe whose row is missing is stored but
// out of the user's reach. Recipes that come from elsewhere carry numbers of
// another collection, which may name nothing here.

#include "platform/vb/variant.h"

// The chef of a recipe from elsewhere: its number when a chef here has it,
// else chef 0 (Null and 0 included), whose row is added when missing. In the
// caller's transaction; the database's errors reach the caller.
long fctChefHereOrZero(const vb::Variant& number);
// The language of a recipe from elsewhere: its code when a language here has
// it, else the default language when that is here, else the lowest code
// here; -1 for a database without languages.
long fctLanguageHereOrDefault(const vb::Variant& code);
// Every recipe whose chef row is missing (or that names none) gets chef 0,
// whose row is added when some recipe needs it; the number of recipes
// changed. In the caller's transaction; errors reach the caller.
long fctGiveChefZeroToChefless();
