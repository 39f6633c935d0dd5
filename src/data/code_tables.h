#pragma once
// The code tables (Category, Unit, PortionUnit, Source, Language, Shop):
// next free codes, names by code and codes by name. Nothing here writes.
// A code of -1 means none: not found, not allocated, or a database error.

#include <string>

// Next codes: the highest code + 1. An empty table gives the first code:
// 11 for recipes, 1 for the others (fctAddShop raises a Shop code to 11).
// fctNewRecipeCode and fctNewCategoryCode raise their errors; the others give
// -1 on any error.
long fctNewRecipeCode();
long fctNewCategoryCode();
long fctNewCategoryCodeSql();
long fctNewUnitCode();
long fctNewPortionUnitCode();
long fctNewSourceNum();
long fctNewShopCode();

// The name of the row with `code` in the whole table (any language); "" when
// no row has it, its name is Null, or on an error.
std::string fctGetCategoryName(long code);
std::string fctGetCategoryNameByQuery(long code);
std::string fctGetUnitName(long code);
std::string fctGetPortionUnitName(long code);
std::string fctGetSourceName(long code);
std::string fctGetLanguageName(long code);

// The code of the first row with `name` (ignoring case and surrounding
// blanks; "" finds the empty entry) in `language`; -1 when absent or on an
// error. Source rows have no language.
long fctFindPortionUnitCode(const std::string& name, long language);
long fctFindCategoryCode(const std::string& name, long language);
long fctFindUnitCode(const std::string& name, long language);
long fctFindSourceCode(const std::string& name);
// The chef a new recipe gets: the default chef when the list holds it, else
// chef 0, whose row is added when missing (fctFindOrAddChefZero: in the caller's
// transaction; the database's errors reach the caller).
long fctSourceForNewRecipe();
